# Quit? answered yes ends the program with status 0.
send_keys 'q y'
wait_for_exit "q then y"
