-- Charged lines that may still be cancelled, of patients whose family name begins with the
-- text. Column 0 is the request number; then names, quantity, description, reference number,
-- revenue code, admission or visit number, hospital number, date, amount and item.
-- @LastName text
SELECT l.RequestNum,
       coalesce(m.LastName, c.LastName) AS "Last Name",
       coalesce(m.FirstName, c.FirstName) AS "First Name",
       coalesce(m.MiddleName, c.MiddleName) AS "Middle Name",
       l.Quantity AS Qty,
       coalesce(r.OtherRevenue, i.DrugName,
                d.LastName || ', ' || d.FirstName, l.ItemID) AS Description,
       l.RefNum AS "Charge Slip",
       l.RevenueID AS Revenue,
       l.IdNum,
       l.HospNum,
       l.TransDate AS "Date",
       l.Amount,
       l.ItemID
FROM Clinical_Area.tbLaserMaster l
LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = l.HospNum
LEFT JOIN Patient_Data.tbCashPatient c ON c.HospNum = l.HospNum
LEFT JOIN Build_File.tbcoOtherRevenue r ON l.RevenueID = 'LR' AND r.OtherRevenueID = l.ItemID
LEFT JOIN Build_File.tbInvMaster i ON l.RevenueID IN ('LM', 'LC') AND i.ItemID = l.ItemID
LEFT JOIN Build_File.tbCoDoctor d ON l.RevenueID = 'MD' AND d.DoctorID = l.ItemID
WHERE l.RequestStatus = 'X'
  AND coalesce(m.LastName, c.LastName) LIKE rtrim(@LastName) || '%'
ORDER BY 2, 3, l.TransDate DESC, l.RequestNum;
