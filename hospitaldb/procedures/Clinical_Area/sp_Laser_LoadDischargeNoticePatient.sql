-- One admission's discharge notice with the department's clearance. UserID (who cleared, as
-- "(code) name") and ClearDate are null while the patient is not cleared.
-- @IdNum text
SELECT m.LastName,
       m.FirstName,
       m.MiddleName,
       p.HospNum,
       p.IdNum,
       p.AdmDate,
       rtrim(d.LastName || ', ' || ifnull(d.FirstName, '') || ' ' || ifnull(d.MiddleName, ''))
           AS Doctor,
       n.RoomID,
       n.NoticeDate,
       n.OrderedDate,
       n.DischargeNurse,
       n.Remarks,
       CASE WHEN c.IdNum IS NULL THEN NULL
            ELSE '(' || c.UserID || ') ' || ifnull(e.EmployeeName, '') END AS UserID,
       c.ClearDate,
       c.ClearRemarks
FROM Station.tbDischargeNotice n
JOIN Patient_Data.tbPatient p ON p.IdNum = n.IdNum
JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum
LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = p.AttendingDr1
LEFT JOIN Station.tbDischargeClearance c ON c.IdNum = n.IdNum AND c.DepartmentID = 'LR'
LEFT JOIN Password.tbEmployee e ON e.EmployeeCode = c.UserID
WHERE n.IdNum = @IdNum;
