-- Marks an account as having received late charges, for the receivable follow-up.
-- @IdNum text
-- @OtherInfo int
INSERT OR REPLACE INTO Billing.tbReceivableOtherInfo (IdNum, OtherInfo, LastUpdate)
VALUES (@IdNum, @OtherInfo, getdate());
