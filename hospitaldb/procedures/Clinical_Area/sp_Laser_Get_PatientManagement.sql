-- The exams posted in one session of a treatment charge: column 0 blank, then code and
-- description.
-- @IdNum text
-- @RefNum text
-- @ItemID text
-- @SessionNum int
SELECT '' AS " ", t.ExamID AS CODE, ifnull(r.OtherRevenue, '') AS DESCRIPTION
FROM Clinical_Area.tbLaserTreatment t
LEFT JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = t.ExamID
WHERE t.IdNum = @IdNum AND t.RefNum = @RefNum AND t.ItemID = @ItemID AND t.SessionNum = @SessionNum
  AND ifnull(t.ExamID, '') <> ''
ORDER BY t.TreatmentID;
