-- Saves one treatment session of a charge: mode 1 a new session, mode 2 an existing one. Either
-- way a session already stored is updated and a missing one inserted, so a new session sent
-- again stays one session, and the first session of a charge opened from the patient list is
-- stored at its first save. Any other mode writes nothing.
-- @IdNum text
-- @RefNum text
-- @ItemID text
-- @ExamID text
-- @Amount money = 0
-- @SessionNum int
-- @Diagnosis text
-- @Remarks text
-- @UserID text
-- @PostedDate datetime
-- @Mode text
UPDATE Clinical_Area.tbLaserTreatment
SET ExamID = @ExamID, Amount = @Amount, Diagnosis = @Diagnosis, Remarks = @Remarks,
    UserID = @UserID, PostedDate = @PostedDate
WHERE IdNum = @IdNum AND RefNum = @RefNum AND ItemID = @ItemID AND SessionNum = @SessionNum
  AND @Mode IN ('1', '2');
INSERT INTO Clinical_Area.tbLaserTreatment
    (IdNum, HospNum, RefNum, ItemID, SessionNum, ExamID, Amount, Diagnosis, Remarks, UserID,
     PostedDate)
SELECT @IdNum, l.HospNum, @RefNum, @ItemID, @SessionNum, @ExamID, @Amount, @Diagnosis, @Remarks,
       @UserID, @PostedDate
FROM Clinical_Area.tbLaserMaster l
WHERE l.IdNum = @IdNum AND l.RefNum = @RefNum AND l.ItemID = @ItemID AND @Mode IN ('1', '2')
  AND NOT EXISTS (SELECT 1 FROM Clinical_Area.tbLaserTreatment t
                  WHERE t.IdNum = @IdNum AND t.RefNum = @RefNum AND t.ItemID = @ItemID
                    AND t.SessionNum = @SessionNum)
LIMIT 1;
