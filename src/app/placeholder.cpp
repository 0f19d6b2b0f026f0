namespace viewer {}
