-- The exams a treatment session may post: column 0 blank, then code and description.
SELECT '' AS " ", OtherRevenueID AS CODE, OtherRevenue AS DESCRIPTION
FROM Build_File.tbcoOtherRevenue
WHERE OtherSectionID = 'LR' AND OLExam = 'Y' AND Active = 'Y'
ORDER BY OtherRevenue;
