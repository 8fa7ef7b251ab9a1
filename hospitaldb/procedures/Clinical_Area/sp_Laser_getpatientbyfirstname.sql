-- The result work list narrowed by family name and given name; the family name arrives with
-- its comma.
-- @LastName text
-- @FirstName text
SELECT coalesce(m.LastName, c.LastName) AS "Last Name",
       coalesce(m.FirstName, c.FirstName) AS "First Name",
       coalesce(m.MiddleName, c.MiddleName) AS "Middle Name",
       r.OtherRevenue AS Examination,
       l.TransDate AS "Date Requested",
       l.RequestNum,
       l.RefNum,
       l.HospNum,
       l.IdNum,
       l.FormType,
       l.PatientType
FROM Clinical_Area.tbLaserMaster l
LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = l.HospNum
LEFT JOIN Patient_Data.tbCashPatient c ON c.HospNum = l.HospNum
LEFT JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = l.ItemID
WHERE l.RequestStatus = 'X' AND l.FormType IN ('A', 'B') AND l.RevenueID = 'LR'
  AND coalesce(m.LastName, c.LastName) LIKE rtrim(@LastName, ',') || '%'
  AND coalesce(m.FirstName, c.FirstName, '') LIKE trim(@FirstName) || '%'
ORDER BY l.TransDate DESC, l.RequestNum;
