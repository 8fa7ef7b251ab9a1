-- Stores the fluorescein angiography result of a request: mode 0 adds it, mode 1 replaces the
-- stored one.
-- @Mode text
-- @IdNum text
-- @ResultDate datetime
-- @RequestNum text
-- @OU1 text
-- @OU2 text
-- @Assessment text
-- @Suggestion text
-- @UserID text
INSERT INTO Clinical_Area.tbLaserAngiography
    (RefNum, IdNum, ResultDate, OU1, OU2, Assessment, Suggestion, UserID)
SELECT @RequestNum, @IdNum, @ResultDate, @OU1, @OU2, @Assessment, @Suggestion, @UserID
WHERE @Mode = '0';
UPDATE Clinical_Area.tbLaserAngiography
SET IdNum = @IdNum, ResultDate = @ResultDate, OU1 = @OU1, OU2 = @OU2, Assessment = @Assessment,
    Suggestion = @Suggestion, UserID = @UserID
WHERE @Mode = '1' AND RefNum = @RequestNum;
