-- The discharge notices of patients still admitted, cleared by the department or not, oldest
-- notice first. ClearDate is null while the department has not cleared the patient.
SELECT rtrim(m.LastName || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, ''))
           AS PatientName,
       n.RoomID,
       n.IdNum,
       n.DischargeNurse,
       n.NoticeDate,
       c.ClearDate
FROM Station.tbDischargeNotice n
JOIN Patient_Data.tbPatient p ON p.IdNum = n.IdNum
JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
LEFT JOIN Station.tbDischargeClearance c ON c.IdNum = n.IdNum AND c.DepartmentID = 'LR'
WHERE p.DcrDate IS NULL
ORDER BY n.NoticeDate, n.IdNum;
