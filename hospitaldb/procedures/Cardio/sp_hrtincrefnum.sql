-- Advances the receivable charge slip counter past the number just taken.
UPDATE Cardio.tbCardioSlip SET ChargeSlip = ChargeSlip + 1;
