// The one table of sound names: every numbered sample of the sounds folder
// ("data\sounds\w%.2d.wav", 0..117) by what it sounds like or where the game
// plays it, and the play screen's looping-sound controllers. The game plays
// samples by these names and the asset generator makes each file under the
// same name, so the two cannot drift apart. Header-only constant data.
// Samples without a fixed event are scenery, signals and editor sounds that
// level authors can also fire through sound triggers.
// Not here: how a sound is played (audio.h), nor what each file holds.
#pragma once

enum SoundId : int {
    kSoundMenuHover = 0,
    kSoundClick = 1,                  // menu click, book closed, lever flipping back
    kSoundLeverPulled = 2,
    kSoundStoneLands = 3,             // also a rising stone that stops
    kSoundPushStone = 4,              // loop: pushing an ordinary stone
    kSoundPlatePressed = 5,
    kSoundCrushed = 6,                // a character crushed or killed by a beam
    kSoundLanding = 7,                // a character lands from 1 or 2 cells
    kSoundPlayMenu = 8,               // the play menu opens, and its items
    kSoundTeleport = 9,
    kSoundGateOpens = 10,
    kSoundLeftLevel = 11,             // a character leaves through the exit
    kSoundPlatformStops = 12,
    kSoundLiftStops = 13,
    kSoundPlatformMotor = 14,         // loop
    kSoundShooterFires = 15,
    kSoundTremor = 16,                // loop: the play field trembles
    kSoundStonePairVanishes = 17,
    kSoundMagnetOn = 18,
    kSoundSoftWind = 19,              // loop: ambience
    kSoundLongFall = 20,              // also falling out of the field
    kSoundPageTurned = 21,
    kSoundCraneHook = 22,
    kSoundAttemptFailed = 23,         // the play menu opens after a failure
    kSoundHardLanding = 24,           // a character lands from 3 cells
    kSoundHelpOpens = 25,             // also a help scroll found
    kSoundSaved = 26,
    kSoundLoaded = 27,
    kSoundRefused = 28,               // the failure sound
    kSoundWakeUp = 29,
    kSoundSelectionBlink = 30,
    kSoundBarrierField = 31,          // loop
    kSoundGateCloses = 32,
    kSoundSolved = 33,
    kSoundItemCollected = 34,
    kSoundSelectorLimit = 35,         // the menu's level selector cannot move
    kSoundHazardWarning = 36,         // loop
    kSoundJungleInsects = 37,         // loop: ambience
    kSoundWallCrumbles = 38,
    kSoundMachineRunning = 39,        // loop: switched machines
    kSoundLightShooterFires = 40,
    kSoundShotHits = 41,
    kSoundCraneGrabs = 42,
    kSoundStoneLandsSecond = 43,      // the second landing sound of stones
    kSoundHelpCloses = 44,
    kSoundCaughtByHazard = 45,
    kSoundHazardEnds = 46,
    kSoundOneWaySwitched = 47,
    kSoundStonesDissolve = 48,        // a glassy pair vanishes
    kSoundCartStops = 49,
    kSoundSoftThud = 50,
    kSoundNightCrickets = 51,         // loop: ambience
    kSoundLightStoneRolling = 52,     // loop
    kSoundBubblingLava = 53,          // loop: ambience
    kSoundLandingEcho = 54,
    kSoundIceSliding = 55,            // loop: also a stone rising
    kSoundPlateReleased = 56,
    kSoundSelectorMoved = 57,
    kSoundHeavyStoneRolling = 58,     // loop
    kSoundLogicGate = 59,
    kSoundSignalBell = 60,
    kSoundPushHeavyStones = 61,       // loop: pushing a chain of heavy stones
    kSoundWoodenKnock = 62,
    kSoundIronStoneLands = 63,
    kSoundBeamTeleport = 64,
    kSoundTeleportArrival = 65,
    kSoundBeamArrival = 66,
    kSoundVictoryJump = 67,
    kSoundStoneBreaks = 68,
    kSoundScream = 69,                // a fall grows deep
    kSoundYawn = 70,
    kSoundCharacterSelected = 71,
    kSoundLabMachines = 72,           // loop: ambience
    kSoundCraneMotor = 73,            // loop
    kSoundSparkle = 74,
    kSoundMenuCloses = 75,
    kSoundPanelOpens = 76,
    kSoundHowlingWind = 77,           // loop: ambience
    kSoundBarrierHit = 78,
    kSoundStoneIntoCart = 79,
    kSoundHardLandingEcho = 80,
    kSoundClickEcho = 81,             // a lever flipping back in an echoing episode
    kSoundAlarm = 82,
    kSoundVolcanoFire = 83,           // loop: ambience
    kSoundLiftMotor = 84,             // loop
    kSoundDeepBell = 85,
    kSoundPushLightStone = 86,        // loop
    kSoundBellC = 87,
    kSoundBellD = 88,
    kSoundBellE = 89,
    kSoundBellG = 90,
    kSoundBellA = 91,
    kSoundRockSlide = 92,
    kSoundGlassBreaks = 93,
    kSoundDrum = 94,
    kSoundSirenRising = 95,
    kSoundSirenFalling = 96,
    kSoundSteam = 97,
    kSoundClockTick = 98,
    kSoundHeartbeat = 99,
    kSoundDoorBuzzer = 100,
    kSoundQuakeWarning = 101,
    kSoundQuakeDebris = 102,
    kSoundBeltMotor = 103,            // loop
    kSoundDoorCreaks = 104,
    kSoundCaveDrips = 105,            // loop: ambience
    kSoundShutter = 106,              // a screenshot, a dialog box opening
    kSoundEditorDialog = 107,
    kSoundObjectPicked = 108,
    kSoundObjectPut = 109,
    kSoundEditorRefused = 110,
    kSoundObjectDeleted = 111,
    kSoundLinkMade = 112,
    kSoundToolChosen = 113,
    kSoundGridTransformed = 114,
    kSoundLevelLocked = 115,
    kSoundLevelUnlocked = 116,
    kSoundFlowingWater = 117,         // loop: ambience
    kSoundCount                       // the numbered samples, w00.wav .. w117.wav
};

// The looping sounds of the play screen, one controller each, named by the
// sample they hold; kLoopMovement is the character's push sound, whose
// sample depends on the ground (startMovementSound).
enum LoopSound : int {
    kLoopHeavyStoneRolling,   // variant-9 stones rolling
    kLoopLightStoneRolling,   // variant-12 stones rolling
    kLoopIceSliding,          // variant-4 stones sliding and variant-5 stones rising (slow fade)
    kLoopBarrierField,
    kLoopLiftMotor,
    kLoopBeltMotor,
    kLoopPlatformMotor,
    kLoopTremor,
    kLoopMovement,            // kSoundPushStone, kSoundPushHeavyStones or kSoundPushLightStone
    kLoopHazardWarning,
    kLoopMachineRunning,
    kLoopHowlingWind,
    kLoopSoftWind,
    kLoopJungleInsects,
    kLoopVolcanoFire,
    kLoopLabMachines,
    kLoopFlowingWater,
    kLoopBubblingLava,
    kLoopCaveDrips,
    kLoopNightCrickets,
    kLoopSoundCount
};
