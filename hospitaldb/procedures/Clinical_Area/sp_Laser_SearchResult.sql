-- The stored result of a request: form type A fills the visual fields columns, B the
-- angiography columns; no row when the request has no result of that form.
-- @FormType text
-- @RequestNum text
SELECT v.Indication, v.OD, v.OS, v.Impression, v.Interpretation,
       a.OU1, a.OU2, a.Assessment, a.Suggestion
FROM (SELECT @FormType AS FormType, @RequestNum AS RequestNum) k
LEFT JOIN Clinical_Area.tbLaserVisual v ON k.FormType = 'A' AND v.RefNum = k.RequestNum
LEFT JOIN Clinical_Area.tbLaserAngiography a ON k.FormType = 'B' AND a.RefNum = k.RequestNum
WHERE v.RefNum IS NOT NULL OR a.RefNum IS NOT NULL;
