-- How many requests of the wards and clinics wait to be charged by the department.
SELECT count(*) AS TotalPending
FROM Station.tbNurseCommunicationFile
WHERE RevenueID = 'LR' AND RecordStatus IS NULL;
