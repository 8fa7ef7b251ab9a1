-- The department's cash assessments with their payment state, newest first; @Search, when
-- given, keeps those whose name, assessment number or receipt number begins with it. Column 5
-- is the assessment number, 7 the receipt number (empty until paid).
-- @Search text = NULL
SELECT '' AS " ",
       a.HospNum,
       a.Name,
       a.IdNum,
       a.TransDate AS "Date",
       a.RefNum AS "Assessment No.",
       sum(a.Amount * a.Quantity) AS Amount,
       ifnull(max(a.ORNumber), '') AS "OR Number",
       max(a.ORDate) AS ORDate,
       max(ifnull(a.RecordStatus, '')) AS RecordStatus,
       a.UserID
FROM Billing.tbCashAssessment a
WHERE a.RevenueID IN ('LR', 'LM', 'LC', 'MD')
  AND (@Search IS NULL
       OR (a.Name >= @Search AND a.Name < @Search || char(1114111))
       OR (a.RefNum >= @Search AND a.RefNum < @Search || char(1114111))
       OR (a.ORNumber >= @Search AND a.ORNumber < @Search || char(1114111)))
GROUP BY a.RefNum, a.Name, a.TransDate, a.IdNum, a.HospNum, a.UserID
ORDER BY a.TransDate DESC
LIMIT 500;
