-- The header of a result's report from its request alone: the patient line
-- ("FAMILY, GIVEN age/sex"), the exam, the referring doctor and the date charged.
-- @RequestNum text
SELECT coalesce(m.LastName, c.LastName, '') || ', ' || coalesce(m.FirstName, c.FirstName, '')
           || ' ' ||
           CASE WHEN coalesce(m.BirthDate, c.BirthDate) IS NULL
                     OR date(coalesce(m.BirthDate, c.BirthDate)) = '1900-01-01'
                THEN ifnull(c.Age, '')
                ELSE CAST(strftime('%Y', getdate()) - strftime('%Y', coalesce(m.BirthDate, c.BirthDate))
                          - (strftime('%m-%d', getdate())
                             < strftime('%m-%d', coalesce(m.BirthDate, c.BirthDate))) AS TEXT)
           END || '/' || coalesce(m.Sex, c.Sex, '') AS Patient,
       ifnull(r.OtherRevenue, '') AS Exam,
       CASE WHEN d.DoctorID IS NULL THEN ''
            ELSE 'DR. ' || ifnull(d.FirstName, '') || ' ' || d.LastName END AS Doctor,
       l.TransDate AS "trans. date"
FROM Clinical_Area.tbLaserMaster l
LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = l.HospNum
LEFT JOIN Patient_Data.tbCashPatient c ON c.HospNum = l.HospNum
LEFT JOIN Build_File.tbcoOtherRevenue r ON r.OtherRevenueID = l.ItemID
LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = l.DoctorID
WHERE l.RequestNum = @RequestNum;
