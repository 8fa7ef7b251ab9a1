-- The department's cash assessments of the patients whose name begins with @Name, in every
-- state, newest first; the columns of sp_Laser_Assessment.
-- @Name text
SELECT a.Name,
       a.IdNum,
       a.TransDate AS "Date",
       a.RefNum AS "Assessment No.",
       sum(a.Amount * a.Quantity) AS Amount,
       CASE WHEN max(ifnull(a.RecordStatus, '')) = 'R' THEN 'REVOKED'
            WHEN max(a.ORNumber) IS NOT NULL THEN max(a.ORNumber)
            ELSE 'UNPAID' END AS Status
FROM Billing.tbCashAssessment a
WHERE a.RevenueID IN ('LR', 'LM', 'LC', 'MD')
  AND a.Name >= @Name AND a.Name < @Name || char(1114111)
GROUP BY a.RefNum, a.Name, a.TransDate, a.IdNum
ORDER BY a.TransDate DESC
LIMIT 500;
