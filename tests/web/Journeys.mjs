// Lines of the headless script that the browser tests play through window.hopeColony.run.

// From the menu through the story's slides to the first day.
export const NEW_GAME = `
wait 0.5
click NewGameButton
wait 1
click nextButton
wait 2.5
click nextButton
wait 2.5
click nextButton
wait 2.5
click nextButton
wait 2.5
click nextButton
wait 2.5
click skipButton
wait 3
`;
