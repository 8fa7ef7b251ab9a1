-- The next receivable charge slip number. The caller advances the counter with sp_hrtincrefnum
-- in the same transaction, which holds the write lock from its start.
SELECT ChargeSlip FROM Cardio.tbCardioSlip LIMIT 1;
