-- The last session number of an admission or visit; no row before its first session.
-- @IdNum text
-- @HospNum text
SELECT max(SessionNum) AS SessionNum
FROM Clinical_Area.tbLaserTreatment
WHERE IdNum = @IdNum AND HospNum = @HospNum
GROUP BY IdNum;
