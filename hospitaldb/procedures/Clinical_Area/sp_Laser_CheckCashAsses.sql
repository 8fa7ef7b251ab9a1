-- The line of an assessment already recorded for the item, if any. @Revenue is "LR", "LM", or
-- "MD" for every other line (professional fees and supplies).
-- @Revenue text
-- @ItemID text
-- @RefNum text
SELECT a.RequestNum
FROM Billing.tbCashAssessment a
WHERE a.RefNum = @RefNum AND a.ItemID = @ItemID
  AND (a.RevenueID = @Revenue OR (@Revenue = 'MD' AND a.RevenueID NOT IN ('LR', 'LM')))
  AND ifnull(a.RecordStatus, '') <> 'R';
