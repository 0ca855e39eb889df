-- Demo code tables of the registration window: more towns, statuses, nationalities, religions,
-- services, doctors, accounts and HMOs, chief complaints, referral hospitals, admission types,
-- patient classes, vessels and the PhilHealth membership kinds and members.
INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES
    ('2406', 'BOLINAO', 'PANGASINAN'), ('2417', 'BINMALEY', 'PANGASINAN'), ('2418', 'CALASIAO', 'PANGASINAN'),
    ('2421', 'MALASIQUI', 'PANGASINAN'), ('2423', 'BAYAMBANG', 'PANGASINAN'), ('2432', 'MANGALDAN', 'PANGASINAN'),
    ('2433', 'SAN FABIAN', 'PANGASINAN'), ('2500', 'SAN FERNANDO CITY', 'LA UNION'), ('2501', 'BAUANG', 'LA UNION'),
    ('2504', 'AGOO', 'LA UNION'), ('2300', 'TARLAC CITY', 'TARLAC'), ('2600', 'BAGUIO CITY', 'BENGUET'),
    ('1000', 'MANILA', 'METRO MANILA'), ('1100', 'QUEZON CITY', 'METRO MANILA');

INSERT INTO BUILD_FILE..tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES
    ('A', 'ANNULLED'), ('C', 'CHILD');

INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, IsForeign) VALUES
    ('CHN', 'CHINESE', 1), ('KOR', 'KOREAN', 1), ('IND', 'INDIAN', 1), ('GBR', 'BRITISH', 1), ('AUS', 'AUSTRALIAN', 1);

INSERT INTO BUILD_FILE..tbCoReligion (ReligionID, Religion) VALUES
    ('AGL', 'AGLIPAYAN'), ('BAP', 'BAPTIST'), ('SDA', 'SEVENTH-DAY ADVENTIST'), ('BAC', 'BORN AGAIN CHRISTIAN'),
    ('NONE', 'NONE');

INSERT INTO BUILD_FILE..tbcoservice (ServiceID, Service) VALUES
    ('ORT', 'ORTHOPEDICS'), ('ENT', 'OTORHINOLARYNGOLOGY'), ('OPH', 'OPHTHALMOLOGY'), ('FM', 'FAMILY MEDICINE'),
    ('NEU', 'NEUROLOGY'), ('URO', 'UROLOGY');

INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, PHICRole, PhilHealthNum, PHICExpireDate,
    PRCExpireDate) VALUES
    ('D0106', 'AQUINO', 'MARIA TERESA', 'LOPEZ', NULL, '1101-4567890-1', '2030/06/30', '2031-12-31 00:00:00'),
    ('D0107', 'DE GUZMAN', 'JOSELITO', 'RAMOS', NULL, NULL, NULL, '2032-08-31 00:00:00'),
    ('D0108', 'PASCUAL', 'BEATRIZ', 'SANTIAGO', NULL, '1101-5678901-2', '2029/12/31', '2030-04-30 00:00:00'),
    ('D0109', 'NAVARRO', 'ANTONIO', 'GARCIA', NULL, NULL, NULL, '2033-01-31 00:00:00');

INSERT INTO BUILD_FILE..tbCoCompany (AccountNum, Company, Address, Class, IsHMO, IsVA, Status) VALUES
    ('C005', 'BAYANIHAN HEALTH PLAN INC.', 'DAGUPAN CITY', '', 1, 0, 'A'),
    ('C006', 'PACIFIC SHIELD INSURANCE CORP.', 'QUEZON CITY', '', 1, 0, 'A'),
    ('C007', 'CENTRAL PANGASINAN ELECTRIC COOPERATIVE', 'SAN CARLOS CITY', '', 0, 0, 'A'),
    ('C008', 'PROVINCIAL GOVERNMENT OF PANGASINAN', 'LINGAYEN', '', 0, 0, 'A');

-- Chief complaints are picked from the other revenues of section "AA" and checked against
-- tbCoChiefComplaint: both hold the same codes and texts.
INSERT INTO BUILD_FILE..tbCoChiefComplaint (ChiefComplaintID, ChiefComplaint) VALUES
    ('CC07', 'HEADACHE'), ('CC08', 'VOMITING'), ('CC09', 'LOOSE BOWEL MOVEMENT'), ('CC10', 'DOG BITE'),
    ('CC11', 'VEHICULAR ACCIDENT'), ('CC12', 'SEIZURE'), ('CC13', 'BODY WEAKNESS'), ('CC14', 'COUGH AND COLDS');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, SectionID, IsOpenCLose,
    RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES
    ('AA', 'CC07', 'HEADACHE', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC08', 'VOMITING', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC09', 'LOOSE BOWEL MOVEMENT', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC10', 'DOG BITE', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC11', 'VEHICULAR ACCIDENT', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC12', 'SEIZURE', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC13', 'BODY WEAKNESS', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A'),
    ('AA', 'CC14', 'COUGH AND COLDS', '', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 'A');

INSERT INTO BUILD_FILE..tbcoHospital (HospitalID, HospitalName) VALUES
    ('H03', 'LINGAYEN DISTRICT HOSPITAL'), ('H04', 'URDANETA SACRED HEART HOSPITAL'),
    ('H05', 'ALAMINOS CITY COMMUNITY HOSPITAL'), ('H06', 'BAGUIO CITY GENERAL HOSPITAL'),
    ('H07', 'DAGUPAN CITY HEALTH OFFICE');

INSERT INTO BUILD_FILE..tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES
    ('TRF', 'TRANSFER FROM OTHER HOSPITAL', '1'), ('OBS', 'FOR OBSERVATION', '1'), ('REF', 'REFERRAL (OLD CODE)', '0');
INSERT INTO BUILD_FILE..tbcoPatientClass (ClassCode, Classification, STATUS) VALUES
    ('E', 'EMPLOYEE', 1), ('X', 'DEPENDENT (OLD CODE)', 0);

INSERT INTO BUILD_FILE..tbCoVessel (VesselCode, VesselName) VALUES
    ('V02', 'MV SANTA CRUZ EXPRESS'), ('V03', 'MT PACIFIC PEARL');

INSERT INTO MEDICARE..tbAdmPHICTable (PHICCode, PHICDescription, Status) VALUES
    ('NS', 'NHIP SPONSORED', 1), ('NE', 'NHIP EMPLOYED', 1), ('NI', 'NHIP INDIVIDUALLY PAYING', 1),
    ('NL', 'NHIP LIFETIME MEMBER', 1), ('NO', 'NHIP OVERSEAS WORKER', 1), ('NN', 'NON-MEMBER', 1),
    ('NG', 'NHIP GOVERNMENT EMPLOYEE (OLD CODE)', 0);

INSERT INTO MEDICARE..tbMedMember (MemberNumber, LastName, FirstName, MiddleName) VALUES
    ('01-234567890-1', 'DELA PAZ', 'ROSARIO', 'MENDOZA'),
    ('01-345678901-2', 'SORIANO', 'BENJAMIN', 'DIAZ'),
    ('02-456789012-3', 'VILLANUEVA', 'MARCO', 'SANTOS');
