-- Treatment charges of the last 30 days, for the treatment session patient list. Columns 2, 4,
-- 7, 8 and 9 (hospital number, admission or visit number, document, treatment code and the
-- session opened first) are what a pick hands to sp_Laser_Search_PatientInfo.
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
WHERE l.RevenueID = 'LR' AND l.RequestStatus <> 'R' AND l.TransDate >= date(getdate(), '-30 days')
ORDER BY 2, l.TransDate DESC, l.RequestNum;
