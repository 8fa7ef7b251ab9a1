-- The lines of one receivable charge slip: the department's procedures from its request master,
-- the shared lines from the cardio request master and the medicines and supplies from the stock
-- card, in the order of their request numbers, with the names a slip prints.
-- @RefNum text
SELECT s.TransDate AS "trans. date", s.RefNum AS "charge slip no.", s.ItemID AS Code,
       coalesce(r.OtherRevenue, d.LastName || ',' || d.FirstName || ' ' ||
                coalesce(d.MiddleName, ''), i.DrugName, s.ItemID) AS Examination,
       s.Quantity, s.Amount
FROM (
    SELECT TransDate, RefNum, ItemID, RevenueID, Quantity, Amount, RequestNum
    FROM Clinical_Area.tbLaserMaster WHERE RefNum = @RefNum
    UNION ALL
    SELECT TransDate, RefNum, ItemID, RevenueID, Quantity, Amount, RequestNum
    FROM Cardio.tbCardioMaster WHERE RefNum = @RefNum
    UNION ALL
    SELECT TransDate, RefNum, ItemID, NULL, Quantity, Amount, RequestNum
    FROM Build_File.tbInvStockCard WHERE RefNum = @RefNum
) s
LEFT JOIN Build_File.tbcoOtherRevenue r ON s.RevenueID IS NOT 'MD' AND r.OtherRevenueID = s.ItemID
LEFT JOIN Build_File.tbCoDoctor d ON s.RevenueID = 'MD' AND d.DoctorID = s.ItemID
LEFT JOIN Build_File.tbInvMaster i ON i.ItemID = s.ItemID
ORDER BY s.RequestNum;
