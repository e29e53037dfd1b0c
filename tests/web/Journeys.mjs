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

// The first card is drawn at random: either of its options may cost more than the new
// colony holds, and a card whose mood changes the sky keeps both locked while the colours
// fade. The choice is whichever the stores can pay, once the options take a tap; resolves
// to the scene dump after it.
export async function chooseAnOption(tab) {
  for (let attempt = 0; ; ++attempt) {
    for (const option of [1, 2]) {
      try {
        return await tab.evaluate(`window.hopeColony.run("click Option${option}\\nwait 2")`);
      } catch (err) {
        if (!String(err.message).includes('is not clickable') || attempt === 5) throw err;
      }
    }
    await tab.evaluate('window.hopeColony.run("wait 1")');
  }
}
