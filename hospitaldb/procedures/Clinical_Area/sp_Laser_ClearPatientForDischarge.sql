-- Records the department's clearance of an admission for discharge, by the user, now.
-- @IdNum text
-- @UserID text
-- @Remarks text
INSERT OR REPLACE INTO Station.tbDischargeClearance
    (IdNum, DepartmentID, UserID, ClearDate, ClearRemarks, RecordStatus)
VALUES (@IdNum, 'LR', @UserID, getdate(), @Remarks, 1);
