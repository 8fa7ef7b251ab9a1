-- Treatment charges of patients whose family name begins with the text, whenever charged; the
-- columns of sp_Laser_Get_AllPatient.
-- @LastName text
SELECT l.RequestNum AS " ",
       rtrim(coalesce(m.LastName, c.LastName) || ', ' || ifnull(coalesce(m.FirstName, c.FirstName), '')
             || ' ' || ifnull(coalesce(m.MiddleName, c.MiddleName), '')) AS "Patient Name",
       l.HospNum AS "Hosp. No.",
       r.OtherRevenue AS Treatment,
       l.IdNum AS "Adm. No.",
       ifnull(p.RoomID, '') AS Room,
       strftime('%m/%d/%Y', l.TransDate) AS "Date",
       l.RefNum AS Document,
       l.ItemID AS Code,
       1 AS SessionNum
FROM Clinical_Area.tbLaserMaster l
JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = l.ItemID AND r.OLExam = 'Y'
LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = l.HospNum
LEFT JOIN Patient_Data.tbCashPatient c ON c.HospNum = l.HospNum
LEFT JOIN Patient_Data.tbPatient p ON l.PatientType = 'I' AND p.IdNum = l.IdNum
WHERE l.RevenueID = 'LR' AND l.RequestStatus <> 'R'
  AND coalesce(m.LastName, c.LastName) LIKE rtrim(@LastName) || '%'
ORDER BY 2, l.TransDate DESC, l.RequestNum;
