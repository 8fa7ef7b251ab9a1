-- Adds one line to the print table of the receivable charge slip being printed.
-- @Code text
-- @Examination text
-- @Quantity money
-- @Amount money
INSERT INTO Cardio.tbCardioChargeSlip (Code, Examination, Quantity, Amount)
VALUES (@Code, @Examination, @Quantity, @Amount);
