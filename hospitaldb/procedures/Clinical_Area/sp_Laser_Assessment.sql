-- Cash assessments of the department not paid yet and not revoked, newest first. Column 3 is
-- the assessment number, 5 its state: the receipt number once paid, "REVOKED", or "UNPAID".
SELECT a.Name,
       a.IdNum,
       a.TransDate AS "Date",
       a.RefNum AS "Assessment No.",
       sum(a.Amount * a.Quantity) AS Amount,
       'UNPAID' AS Status
FROM Billing.tbCashAssessment a
WHERE a.RevenueID IN ('LR', 'LM', 'LC', 'MD') AND a.ORNumber IS NULL
  AND ifnull(a.RecordStatus, '') <> 'R'
GROUP BY a.RefNum, a.Name, a.TransDate, a.IdNum
ORDER BY a.TransDate DESC;
