-- Adds (@Mode '0') or updates (@Mode '1') a walk-in cash patient.
-- @Mode text
-- @HospNum text
-- @LastName text
-- @FirstName text
-- @MiddleName text
-- @HouseStreet text
-- @Barangay text
-- @ZipCode text
-- @Sex text
-- @BirthDate datetime
-- @CivilStatusID text
-- @Age text
INSERT INTO Patient_Data.tbCashPatient (HospNum, LastName, FirstName, MiddleName, HouseStreet,
                                        Barangay, ZipCode, Sex, BirthDate, CivilStatusID, Age,
                                        RegDate)
SELECT @HospNum, @LastName, @FirstName, @MiddleName, @HouseStreet, @Barangay, @ZipCode, @Sex,
       @BirthDate, @CivilStatusID, @Age, getdate()
WHERE @Mode = '0';
UPDATE Patient_Data.tbCashPatient
SET LastName = @LastName, FirstName = @FirstName, MiddleName = @MiddleName,
    HouseStreet = @HouseStreet, Barangay = @Barangay, ZipCode = @ZipCode, Sex = @Sex,
    BirthDate = @BirthDate, CivilStatusID = @CivilStatusID, Age = @Age
WHERE @Mode = '1' AND HospNum = @HospNum;
