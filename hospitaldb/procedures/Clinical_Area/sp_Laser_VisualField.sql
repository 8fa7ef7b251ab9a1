-- Stores the visual fields result of a request: mode 0 adds it, mode 1 replaces the stored one.
-- @Mode text
-- @IdNum text
-- @ResultDate datetime
-- @RequestNum text
-- @Indication text
-- @OD text
-- @OS text
-- @Impression text
-- @Interpretation text
-- @UserID text
INSERT INTO Clinical_Area.tbLaserVisual
    (RefNum, IdNum, ResultDate, Indication, OD, OS, Impression, Interpretation, UserID)
SELECT @RequestNum, @IdNum, @ResultDate, @Indication, @OD, @OS, @Impression, @Interpretation,
       @UserID
WHERE @Mode = '0';
UPDATE Clinical_Area.tbLaserVisual
SET IdNum = @IdNum, ResultDate = @ResultDate, Indication = @Indication, OD = @OD, OS = @OS,
    Impression = @Impression, Interpretation = @Interpretation, UserID = @UserID
WHERE @Mode = '1' AND RefNum = @RequestNum;
