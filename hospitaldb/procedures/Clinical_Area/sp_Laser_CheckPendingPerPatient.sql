-- How many requests of the wards wait to be charged by a department for one admission.
-- @IdNum text
-- @RevenueID text
SELECT count(*) AS TotalPending
FROM Station.tbNurseCommunicationFile
WHERE IdNum = @IdNum AND RevenueID = @RevenueID AND RecordStatus IS NULL;
