-- Revokes the unpaid lines of an assessment.
-- @RefNum text
UPDATE Billing.tbCashAssessment
SET RecordStatus = 'R', RevokedDate = getdate()
WHERE RefNum = @RefNum AND ORNumber IS NULL AND ifnull(RecordStatus, '') <> 'R';
