-- The paid lines of an assessment with the advice raised on each, if any. Column 2 is the item,
-- 4 the quantity, 5 the amount of one item, 8 the advice number of the line (empty when none).
-- @RefNum text
-- @Revenue text
-- @ORNumber text
SELECT '' AS " ",
       a.RevenueID,
       a.ItemID AS Code,
       coalesce(r.OtherRevenue, i.DrugName,
                d.LastName || ',' || ifnull(d.FirstName, '') || ' ' || ifnull(d.MiddleName, ''),
                a.ItemID) AS Description,
       a.Quantity AS Qty,
       a.Amount,
       a.Amount * a.Quantity AS Total,
       a.RequestNum,
       ifnull((SELECT c.AdviseNo FROM Billing.tbCashCreditAdvise c
               WHERE c.RevenueID = @Revenue AND c.ORNumber = a.ORNumber AND c.ItemID = a.ItemID
               ORDER BY c.AdviseDate DESC LIMIT 1), '') AS AdviseNo,
       a.DepartmentID
FROM Billing.tbCashAssessment a
LEFT JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = a.ItemID
LEFT JOIN Build_File.tbInvMaster i ON i.ItemID = a.ItemID
LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = a.ItemID AND a.RevenueID = 'MD'
WHERE a.RefNum = @RefNum AND a.ORNumber = @ORNumber AND ifnull(a.RecordStatus, '') <> 'R'
ORDER BY a.RequestNum;
