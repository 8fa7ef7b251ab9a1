-- Records one line in the request master of the shared charge procedures, at status X
-- (charged), dated by the server.
-- @HospNum text
-- @IdNum text
-- @RequestNum text
-- @ItemID text
-- @Amount money
-- @DoctorID text
-- @PatientType text
-- @RefNum text
-- @UserID text
-- @NurseRequestNum text
-- @FormType text
-- @Quantity money
-- @ReaderFee int
-- @Remarks text
-- @Discount money
-- @DoctorName text
-- @ReadingDoctorID text
-- @ReadingDoctorName text
-- @ReadersFee money
-- @RevenueID text
-- @ForResult text = N
INSERT INTO Cardio.tbCardioMaster (RequestNum, RefNum, HospNum, IdNum, ItemID, RevenueID, Amount,
    Quantity, DoctorID, DoctorName, PatientType, TransDate, UserID, NurseRequestNum, FormType,
    ReaderFee, Remarks, Discount, ReadingDoctorID, ReadingDoctorName, ReadersFee, ForResult,
    RequestStatus)
VALUES (@RequestNum, @RefNum, @HospNum, @IdNum, @ItemID, @RevenueID, @Amount, @Quantity,
    @DoctorID, @DoctorName, @PatientType, getdate(), @UserID, @NurseRequestNum, @FormType,
    @ReaderFee, @Remarks, @Discount, @ReadingDoctorID, @ReadingDoctorName, @ReadersFee,
    @ForResult, 'X');
