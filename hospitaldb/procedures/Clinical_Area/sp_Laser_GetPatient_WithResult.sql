-- Registered patients with at least one written result: @Kind 'L' by family name (and given
-- name) beginning with the texts, 'H' by hospital number. The hospital number comes first.
-- @Kind text
-- @LastName text
-- @FirstName text
-- @HospNum text
SELECT m.HospNum AS "Hosp. No.",
       rtrim(m.LastName || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, ''))
           AS "Patient Name"
FROM Patient_Data.tbMaster m
WHERE EXISTS (SELECT 1 FROM Clinical_Area.tbLaserMaster l
              WHERE l.HospNum = m.HospNum AND l.RequestStatus = 'W')
  AND ((@Kind = 'L' AND m.LastName LIKE @LastName || '%'
        AND ifnull(m.FirstName, '') LIKE trim(@FirstName) || '%')
       OR (@Kind = 'H' AND m.HospNum = @HospNum))
ORDER BY 2, 1
LIMIT 500;
