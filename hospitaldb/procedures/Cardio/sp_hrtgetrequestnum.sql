-- The next shared request number. The caller advances the counter with sp_hrtincrequestnum in
-- the same transaction.
SELECT RequestNum FROM Cardio.tbCardioSlip LIMIT 1;
