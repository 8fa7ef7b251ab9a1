-- How many discharge notices of patients still admitted wait for the department's clearance.
SELECT count(*) AS recCount
FROM Station.tbDischargeNotice n
JOIN Patient_Data.tbPatient p ON p.IdNum = n.IdNum
WHERE p.DcrDate IS NULL
  AND NOT EXISTS (SELECT 1 FROM Station.tbDischargeClearance c
                  WHERE c.IdNum = n.IdNum AND c.DepartmentID = 'LR');
