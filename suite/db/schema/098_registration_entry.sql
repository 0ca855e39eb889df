-- Members who share a name are told apart by their birth dates when the registration
-- looks a patient's PhilHealth number up.
ALTER TABLE MEDICARE..tbMedMember ADD COLUMN BirthDate TEXT;

-- Doctors accredited by an HMO or insurer (the registration's accredited-doctors list).
CREATE TABLE IF NOT EXISTS BUILD_FILE..tbCoDoctorInsurance (
    AccountNum TEXT NOT NULL,
    DoctorID TEXT NOT NULL,
    PRIMARY KEY (AccountNum, DoctorID)
);
