-- Walk-in cash patients with at least one written result: @Kind 'L' by family name (and given
-- name) beginning with the texts, 'H' by hospital number. The hospital number comes first.
-- @Kind text
-- @LastName text
-- @FirstName text
-- @HospNum text
SELECT c.HospNum AS "Hosp. No.",
       rtrim(c.LastName || ', ' || ifnull(c.FirstName, '') || ' ' || ifnull(c.MiddleName, ''))
           AS "Patient Name"
FROM Patient_Data.tbCashPatient c
WHERE EXISTS (SELECT 1 FROM Clinical_Area.tbLaserMaster l
              WHERE l.HospNum = c.HospNum AND l.RequestStatus = 'W')
  AND ((@Kind = 'L' AND c.LastName LIKE @LastName || '%'
        AND ifnull(c.FirstName, '') LIKE trim(@FirstName) || '%')
       OR (@Kind = 'H' AND c.HospNum = @HospNum))
ORDER BY 2, 1
LIMIT 500;
