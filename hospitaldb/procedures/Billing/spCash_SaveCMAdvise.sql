-- Raises a credit memo advice on a paid line; it waits at the cashier (RecordStatus null).
-- @RevenueID text
-- @AdviseNo text
-- @ORNumber text
-- @Name text
-- @ItemID text
-- @Amount money
-- @Quantity int
-- @Total money
-- @UserID text
INSERT INTO Billing.tbCashCreditAdvise (RevenueID, AdviseNo, ItemID, ORNumber, Name, Amount,
                                        Quantity, Total, UserID, AdviseDate)
VALUES (@RevenueID, @AdviseNo, @ItemID, @ORNumber, @Name, @Amount, @Quantity, @Total, @UserID,
        getdate());
