-- Every treatment session of an admission or visit. Columns 1 and 2 (session number and
-- document) are what a pick hands to sp_Laser_Search_PatientInfo; column 0 is the treatment.
-- @IdNum text
-- @HospNum text
SELECT t.ItemID AS " ",
       t.SessionNum AS Session,
       t.RefNum AS Document,
       strftime('%m/%d/%Y', t.PostedDate) AS Posted,
       ifnull(r.OtherRevenue, '') AS "Exam Posted",
       ifnull(t.ExamID, '') AS "Exam Code",
       ifnull(t.Diagnosis, '') AS Diagnosis,
       ifnull(t.Remarks, '') AS Remarks,
       ifnull(t.UserID, '') AS "Posted By"
FROM Clinical_Area.tbLaserTreatment t
LEFT JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = t.ExamID
WHERE t.IdNum = @IdNum AND t.HospNum = @HospNum
ORDER BY t.SessionNum, t.TreatmentID;
