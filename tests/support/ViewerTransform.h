#pragma once
// The viewer's projection and camera for drawing tests: the frame of the real
// window without the window, so a test can draw the overlay and the scene in the
// matrix state they are drawn in there.
// Viewport (0, 0, width, height); glFrustum(-0.1, 0.1, -0.1a, 0.1a, 0.3, 1000)
// with a = height / width rounded to float; model-view identity afterwards.
void SetupViewerProjection(int width, int height);

// gluLookAt from (0, 0, 10) at the origin, y up, onto the current model-view.
void PlaceViewerCamera();

// The frame's lighting state: lighting and colour material (ambient and diffuse
// of both faces), global ambient (a, a, a, 1), blending.
void SetupViewerLighting(float ambient);

// Clears colour and depth to black and loads the identity model-view.
void BeginViewerFrame();
