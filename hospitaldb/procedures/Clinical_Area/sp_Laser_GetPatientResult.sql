-- The written results of one patient, newest first: @Cash 'Y' reads the walk-in cash patients'
-- names, anything else the registered patients'.
-- @Cash text
-- @HospNum text
SELECT coalesce(CASE WHEN @Cash = 'Y' THEN c.LastName ELSE m.LastName END, '') AS "last name",
       coalesce(CASE WHEN @Cash = 'Y' THEN c.FirstName ELSE m.FirstName END, '') AS "first name",
       coalesce(CASE WHEN @Cash = 'Y' THEN c.MiddleName ELSE m.MiddleName END, '')
           AS "middle name",
       l.RequestNum AS "Trans. No.",
       l.TransDate AS "trans. date",
       r.OtherRevenue AS exam,
       b.UserID AS "user id",
       l.FormType
FROM Clinical_Area.tbLaserMaster l
LEFT JOIN Clinical_Area.tbLaserLogBook b ON b.RequestNum = l.RequestNum
LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = l.HospNum
LEFT JOIN Patient_Data.tbCashPatient c ON c.HospNum = l.HospNum
LEFT JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = l.ItemID
WHERE l.HospNum = @HospNum AND l.RequestStatus = 'W'
  AND (CASE WHEN @Cash = 'Y' THEN c.HospNum ELSE m.HospNum END) IS NOT NULL
ORDER BY l.TransDate DESC, l.RequestNum;
