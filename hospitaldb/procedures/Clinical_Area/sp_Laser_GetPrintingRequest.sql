-- Out-patient requests of the clinics to the department, for printing. @Option: '1' by hospital
-- number, '2' by visit number, '3' by last names that begin with the text, '4' all. Column 6
-- is 'Y' once printed, 7 the request number, 8 the item code.
-- @HospNum text
-- @IdNum text
-- @LastName text
-- @Option text
SELECT c.HospNum AS "Hospital #",
       c.IdNum AS "Adm. #",
       rtrim(m.LastName || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, ''))
           AS "Patient Name",
       ifnull(r.OtherRevenue, c.ItemID) AS Examination,
       c.Quantity,
       c.Amount,
       CASE WHEN c.Printed = 'Y' THEN 'Y' ELSE 'N' END AS Printed,
       c.RequestNum,
       c.ItemID
FROM Patient_Data.tbOPDCommunicationFile c
JOIN Patient_Data.tbMaster m ON m.HospNum = c.HospNum
LEFT JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = c.ItemID
WHERE c.RevenueID = 'LR'
  AND ((@Option = '1' AND c.HospNum = @HospNum)
       OR (@Option = '2' AND c.IdNum = @IdNum)
       OR (@Option = '3' AND m.LastName >= @LastName AND m.LastName < @LastName || char(1114111))
       OR @Option = '4')
ORDER BY c.RequestDate, c.RequestNum, c.ItemID;
