-- The department's user log, newest run first. @Option: '1' user IDs that begin with @Search,
-- '2' the one row whose LogSequence is @Search, '3' all rows, '4' the runs logged in from the
-- day @Search to the day @Until, both "mm/dd/yyyy" and both included.
-- @Option text
-- @Search text
-- @Until text = ''
SELECT l.LogSequence,
       l.EmployeeID,
       ifnull(e.EmployeeName, '') AS Name,
       l.LoginDate,
       l.LogOutDate AS LogoutDate,
       l.Remarks
FROM Clinical_Area.tbLaser_UserLogin l
LEFT JOIN Password.tbEmployee e ON e.EmployeeCode = l.EmployeeID
WHERE (@Option = '1' AND l.EmployeeID >= @Search AND l.EmployeeID < @Search || char(1114111))
   OR (@Option = '2' AND l.LogSequence = @Search)
   OR @Option = '3'
   OR (@Option = '4'
       AND l.LoginDate >= substr(@Search, 7, 4) || '-' || substr(@Search, 1, 2) || '-' || substr(@Search, 4, 2)
       AND l.LoginDate < date(substr(@Until, 7, 4) || '-' || substr(@Until, 1, 2) || '-' || substr(@Until, 4, 2), '+1 day'))
ORDER BY l.LoginDate DESC, l.LogSequence DESC;
