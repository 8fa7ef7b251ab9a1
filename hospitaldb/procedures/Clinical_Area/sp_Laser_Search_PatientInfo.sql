-- One treatment charge with its patient and one of its sessions: the boxes of the session form.
-- A session not stored yet comes with empty diagnosis and remarks, posted now.
-- @HospNum text
-- @IdNum text
-- @RefNum text
-- @ItemID text
-- @SessionNum int
SELECT coalesce(m.LastName, c.LastName) AS LastName,
       ifnull(coalesce(m.FirstName, c.FirstName), '') AS FirstName,
       ifnull(coalesce(m.MiddleName, c.MiddleName), '') AS MiddleName,
       l.HospNum AS "Hosp. No.",
       l.IdNum AS "Adm. No.",
       CASE WHEN d.DoctorID IS NULL THEN ''
            ELSE d.LastName || ' ,' || ifnull(d.FirstName, '') || ' ' || ifnull(d.MiddleName, '')
       END AS DOCTORNAME,
       ifnull(p.RoomID, '') AS RoomID,
       l.RefNum,
       l.TransDate,
       coalesce(t.PostedDate, getdate()) AS PostedDate,
       r.OtherRevenue AS "Procedure",
       l.ItemID AS Code,
       trim(ifnull(coalesce(m.HouseStreet, c.HouseStreet), '') || ', '
            || ifnull(coalesce(m.Barangay, c.Barangay), '') || ', ' || ifnull(z.Town, ''), ', ') AS Address,
       coalesce(p.Age, o.Age, c.Age, '') AS Age,
       ifnull(m.Telephone, '') AS Telephone,
       ifnull(m.Occupation, '') AS Occupation,
       ifnull(m.EmployerAddress, '') AS EmployerAddress,
       ifnull(t.Diagnosis, '') AS Diagnosis,
       ifnull(t.Remarks, '') AS Remarks,
       @SessionNum AS SessionNum
FROM Clinical_Area.tbLaserMaster l
JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = l.ItemID
LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = l.HospNum
LEFT JOIN Patient_Data.tbCashPatient c ON c.HospNum = l.HospNum
LEFT JOIN Patient_Data.tbPatient p ON l.PatientType = 'I' AND p.IdNum = l.IdNum
LEFT JOIN Patient_Data.tbOutpatient o ON l.PatientType = 'O' AND o.IdNum = l.IdNum
LEFT JOIN Build_File.tbCoZipCode z ON z.ZipCode = coalesce(m.ZipCode, c.ZipCode)
LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = l.DoctorID
LEFT JOIN Clinical_Area.tbLaserTreatment t
       ON t.IdNum = l.IdNum AND t.RefNum = l.RefNum AND t.ItemID = l.ItemID AND t.SessionNum = @SessionNum
WHERE l.HospNum = @HospNum AND l.IdNum = @IdNum AND l.RefNum = @RefNum AND l.ItemID = @ItemID
  AND l.RequestStatus <> 'R'
ORDER BY t.TreatmentID
LIMIT 1;
