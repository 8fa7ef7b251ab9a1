-- Advances the shared request counter past the number just taken.
UPDATE Cardio.tbCardioSlip SET RequestNum = RequestNum + 1;
