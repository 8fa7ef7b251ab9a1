-- A saved result as its report prints it: the texts of form type A or B, the result date and
-- the reading doctor's name ('' when no reader was chosen).
-- @FormType text
-- @RequestNum text
SELECT v.Indication, v.OD, v.OS, v.Impression, v.Interpretation,
       a.OU1, a.OU2, a.Assessment, a.Suggestion,
       coalesce(v.ResultDate, a.ResultDate) AS ResultDate,
       CASE WHEN d.DoctorID IS NULL THEN ''
            ELSE 'DR. ' || ifnull(d.FirstName, '') || ' ' || d.LastName END AS Reader
FROM (SELECT @FormType AS FormType, @RequestNum AS RequestNum) k
LEFT JOIN Clinical_Area.tbLaserVisual v ON k.FormType = 'A' AND v.RefNum = k.RequestNum
LEFT JOIN Clinical_Area.tbLaserAngiography a ON k.FormType = 'B' AND a.RefNum = k.RequestNum
LEFT JOIN Clinical_Area.tbLaserLogBook b ON b.RequestNum = k.RequestNum
LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = b.ReaderID
WHERE v.RefNum IS NOT NULL OR a.RefNum IS NOT NULL;
