-- Records one assessed line under its cash request number. @Amount is the line's amount (the
-- price per item times the quantity, marked up); the table keeps the amount of one item, so that
-- the amount of a line is Amount * Quantity everywhere it is read.
-- @IdNum text
-- @Name text
-- @TransDate datetime
-- @RequestNum text
-- @ItemID text
-- @Amount money
-- @UserID text
-- @RefNum text
-- @RevenueID text
-- @DepartmentID text
-- @HospNum text
-- @Quantity int = 1
INSERT INTO Billing.tbCashAssessment (RequestNum, RefNum, IdNum, HospNum, Name, TransDate, ItemID,
                                      RevenueID, DepartmentID, Amount, Quantity, UserID, Served)
VALUES (@RequestNum, @RefNum, @IdNum, @HospNum, @Name, @TransDate, @ItemID, @RevenueID,
        @DepartmentID, CASE WHEN @Quantity > 0 THEN @Amount / @Quantity ELSE @Amount END,
        CASE WHEN @Quantity > 0 THEN @Quantity ELSE 1 END, @UserID, 'N');
