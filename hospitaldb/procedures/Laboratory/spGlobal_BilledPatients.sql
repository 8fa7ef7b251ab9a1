-- Patients whose bill has been made: admissions with a billing date and invoiced out-patient
-- visits, whose admission or visit number or hospital number is the text, or whose last name
-- begins with it; the exact number first. Columns 9 on are kept for the callers that read them.
-- @Search text
SELECT * FROM (
    SELECT p.HospNum, p.IdNum, m.LastName, m.FirstName, m.MiddleName, p.RoomID, p.AdmDate,
           p.DcrDate, p.AccountNum, 'I' AS PatientType, p.BillingDate, NULL AS InvoiceNumber,
           p.LateCharges, m.Sex, m.BirthDate, p.Age, m.CivilStatusID, p.AttendingDr1 AS DoctorID,
           p.AdmType, p.Diagnosis, p.PackageID, NULL AS ClinicID, p.UserID
    FROM Patient_Data.tbPatient p
    JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
    WHERE p.BillingDate IS NOT NULL
      AND (p.IdNum = @Search OR p.HospNum = @Search
           OR (m.LastName >= @Search AND m.LastName < @Search || char(1114111)))
    UNION ALL
    SELECT o.HospNum, o.IdNum, m.LastName, m.FirstName, m.MiddleName, 'OPD', o.AdmDate,
           o.DcrDate, o.AccountNum, 'O', o.InvoiceDate, o.InvoiceNumber, o.LateCharges, m.Sex,
           m.BirthDate, o.Age, m.CivilStatusID, o.DoctorID1, o.PatientType, o.Complaint, NULL,
           o.ClinicID, o.UserID
    FROM Patient_Data.tbOutpatient o
    JOIN Patient_Data.tbMaster m ON m.HospNum = o.HospNum
    WHERE o.InvoiceNumber IS NOT NULL
      AND (o.IdNum = @Search OR o.HospNum = @Search
           OR (m.LastName >= @Search AND m.LastName < @Search || char(1114111)))
) b
ORDER BY b.IdNum = @Search DESC, b.LastName, b.FirstName, b.IdNum
LIMIT 500;
