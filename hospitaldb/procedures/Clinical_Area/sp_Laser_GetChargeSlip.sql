-- The charge slips of one admission or visit, newest first: one row per reference number
-- (column 1) with its date, number of lines, what was charged, total and the clerk who entered it.
-- @IdNum text
SELECT min(s.TransDate) AS "Trans. Date",
       s.RefNum AS "Charge Slip No.",
       count(*) AS Lines,
       group_concat(s.Examination, ', ') AS Charges,
       sum(s.Amount) AS Amount,
       coalesce(e.EmployeeName, s.UserID) AS "Entered By"
FROM (
    SELECT m.TransDate, m.RefNum, m.UserID, m.Amount,
           coalesce(r.OtherRevenue, i.DrugName,
                    d.LastName || ',' || d.FirstName || ' ' || coalesce(d.MiddleName, ''),
                    m.ItemID) AS Examination
    FROM Clinical_Area.tbLaserMaster m
    LEFT JOIN Build_File.tbcoOtherRevenue r
           ON m.RevenueID = 'LR' AND r.OtherRevenueID = m.ItemID AND r.OtherSectionID = 'LR'
    LEFT JOIN Build_File.tbInvMaster i ON m.RevenueID IN ('LM', 'LC') AND i.ItemID = m.ItemID
    LEFT JOIN Build_File.tbCoDoctor d ON m.RevenueID = 'MD' AND d.DoctorID = m.ItemID
    WHERE m.IdNum = @IdNum
    ORDER BY m.RequestNum
) s
LEFT JOIN Password.tbEmployee e ON e.EmployeeCode = s.UserID
GROUP BY s.RefNum
ORDER BY 1 DESC, 2;
