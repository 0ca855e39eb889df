UPDATE MEDICARE..tbMedMember SET BirthDate = '1950-03-14' WHERE MemberNumber = '01-234567890-1';
UPDATE MEDICARE..tbMedMember SET BirthDate = '1975-11-03' WHERE MemberNumber = '01-345678901-2';
UPDATE MEDICARE..tbMedMember SET BirthDate = '1990-02-27' WHERE MemberNumber = '02-456789012-3';

INSERT INTO BUILD_FILE..tbCoDoctorInsurance (AccountNum, DoctorID) VALUES
    ('C005', 'D0101'), ('C005', 'D0106'), ('C005', 'D0108'),
    ('C006', 'D0102'), ('C006', 'D0107');
