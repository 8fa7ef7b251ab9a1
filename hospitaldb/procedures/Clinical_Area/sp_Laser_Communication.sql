-- The patients with requests of the wards and clinics waiting for the department, one row per
-- admission or visit. Column 0 is the admission or visit number, 8 the patient type (I or O),
-- 9 the hospital number, 10 the first nurse request number.
SELECT c.IdNum AS "Adm./Visit #",
       m.LastName AS "Last Name",
       m.FirstName AS "First Name",
       m.MiddleName AS "Middle Name",
       group_concat(ifnull(r.OtherRevenue, c.ItemID), ', ') AS Examination,
       ifnull(c.RoomID, c.StationID) AS "Room/Station",
       c.RequestBy AS "Requested By",
       min(c.RequestDate) AS "Date Requested",
       c.PatientType,
       c.HospNum,
       min(c.RequestNum) AS RequestNum
FROM Station.tbNurseCommunicationFile c
JOIN Patient_Data.tbMaster m ON m.HospNum = c.HospNum
LEFT JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = c.ItemID
WHERE c.RevenueID = 'LR' AND c.RecordStatus IS NULL
GROUP BY c.IdNum, c.PatientType, c.HospNum
ORDER BY min(c.RequestDate);
