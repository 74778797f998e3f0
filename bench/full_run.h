#pragma once
// A lesson's window after a full run, the most it ever holds: `train` after a run with
// every mark on has filled its graph paper, `balldrop` after a drop with every option
// on. Exactly one of the two is given.
#include "balldrop/form1.h"
#include "forms/runtime.h"
#include "train/form1.h"

namespace bench {

inline void playFully(train::Form1* train, balldrop::Form1* drop)
{
    if (train) {
        for (forms::CheckBox* box : {&train->Check1, &train->Check2, &train->Check3, &train->Check4}) box->click();
        train->Combo1.setText("0");
        train->Command1.click();
    } else {
        drop->Option1.click();
        drop->Option3.click();
        drop->Option6.click();
        drop->Command2.click();
        while (drop->Timer1.interval() != 0) forms::DoEvents();
    }
}

} // namespace bench
