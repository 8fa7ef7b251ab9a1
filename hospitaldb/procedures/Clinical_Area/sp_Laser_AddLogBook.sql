-- Writes the result log book entry of a request: mode 0 for a request the master does not hold,
-- mode 1 otherwise. Both keep one entry per request, the last save's.
-- @Mode text
-- @HospNum text
-- @IdNum text
-- @RequestNum text
-- @ItemID text
-- @TransDate datetime
-- @ResultDate datetime
-- @PatientType text
-- @UserID text
-- @DoctorID text
-- @FormType text
-- @ReaderID text
INSERT INTO Clinical_Area.tbLaserLogBook
    (RequestNum, HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, UserID, DoctorID,
     FormType, ReaderID)
VALUES (@RequestNum, @HospNum, @IdNum, @ItemID, @TransDate, @ResultDate, @PatientType, @UserID,
        @DoctorID, @FormType, @ReaderID)
ON CONFLICT (RequestNum) DO UPDATE SET
    HospNum = excluded.HospNum, IdNum = excluded.IdNum, ItemID = excluded.ItemID,
    TransDate = excluded.TransDate, ResultDate = excluded.ResultDate,
    PatientType = excluded.PatientType, UserID = excluded.UserID, DoctorID = excluded.DoctorID,
    FormType = excluded.FormType, ReaderID = excluded.ReaderID;
