#pragma once
// A top-level window showing one OpenGL scene: context, projection, the frame
// template with its virtual hooks, lighting and fog, the fixed room, the bitmap
// font, the camera with mouse, wheel and key control, free rotation and the about box.
// A derived window supplies DrawScene and DrawOverlay. The GL set-up runs in
// initializeGL (the first show, or GrabFrame for a window never shown), so the hooks
// it calls are the derived window's; frames are drawn in paintGL only; the font lists
// go before the context does.
// Ending the program is the application's business, not this window's.
#include "glview/Camera.h"
#include "glview/MotionDetail.h"
#include "glview/ReleaseSpeed.h"
#include "glview/SpinClock.h"

#include <GL/gl.h>
#include <QImage>
#include <QOpenGLWidget>
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

namespace psiview {

class TVistor : public QOpenGLWidget {
  Q_OBJECT
public:
  explicit TVistor(QWidget *owner = nullptr);
  ~TVistor() override;

  // Asks for one complete frame. A window on screen has it drawn (by paintGL) and
  // shown before this returns; one that is not gets it when it is shown or grabbed.
  virtual void RenderFrame();
  virtual void DrawScene() = 0;
  virtual void DrawOverlay() = 0;
  virtual void ShowAbout();
  virtual void SetupLighting();
  virtual void SetupLights() {}

  void InitializeView();
  void DrawRoom(float depth, float halfSize);
  void ToggleMaximized();
  void ShowCameraStatus();
  void RotationTimerTick();
  // Starts free rotation at the current speeds, its clock counting from now.
  void StartFreeRotation();
  // A drag, free rotation or a wheel zoom is going on.
  bool Moving() const;
  // The lattice step factor of the frame being drawn: 1 for a still frame.
  int DrawThinning() const { return drawThinning_; }

  // Properties. Colours: lowest byte red, then green, then blue; the top byte is ignored.
  std::uint32_t KolorTla() const { return kolorTla_; }
  void SetKolorTla(std::uint32_t colour);
  float NatezenieSwiatlaOtoczenia() const { return natezenie_; }
  void SetNatezenieSwiatlaOtoczenia(float value);
  bool Mgla() const; // reads the context's fog state
  void SetMgla(bool on);
  bool ObslugaMyszy = true;
  bool NieruchomyPokoj = false;
  std::uint32_t NieruchomyPokoj_Kolor = 0xFF0000;
  bool Teksturowanie = true;
  bool SwobodneObroty = true;
  float SwobodneObrotyWygaszanie = 0.3f;
  bool StatusInCaption = false;
  // While a drag, a wheel zoom or free rotation goes on, the scene is drawn from a
  // thinned lattice (DrawThinning) so that frames stay quick; the full picture
  // comes when the motion ends.
  bool UproszczenieWRuchu = true;
  bool Maximized = false;

  // Camera state (committed plus drag values are shown), positions and speeds.
  CameraState Camera;
  QTimer *RotationTimer = nullptr;
  QTimer *WheelSettle = nullptr; // 0.2 s after the last wheel step the zoom has ended
  GLuint FontBase = 0;

  // Client height / width as the projection last took it (1 for an empty area).
  float ViewAspect() const { return aspect_; }

  // True once the first show (or GrabFrame) made a context current; false before
  // and when none can be had, which means no picture.
  bool HasContext() const { return hasContext_; }

  // RenderFrame, then the whole framebuffer read back, top row first (for tests and
  // for saving pictures); a window not on screen draws the frame for the picture
  // alone, and one never shown gets its context here. A null image without a context.
  QImage GrabFrame();
  // One frame drawn at once into whatever the context renders to (vector output's
  // feedback buffer); nothing without a context.
  void DrawFrameNow();
  // The depth of the last frame over a rectangle of framebuffer pixels (x0, y0 from
  // the bottom left; rows bottom-up, 1 where nothing was drawn), read back without
  // drawing; empty without a context or for an empty rectangle.
  std::vector<float> ReadDepth(int x0, int y0, int width, int height);

protected:
  // The clock free rotation follows (monotonic nanoseconds); tests put their own.
  virtual std::int64_t NowNs() const;

  // Every queued move is delivered one by one; what a move shows is merged. True for
  // the first move of a batch (handle it at once); false while the moves queued
  // behind it arrive (keep what is owed: SettleMergedMoves runs once they are in).
  bool FirstMoveOfBatch();
  // Handles what the merged moves owe; true when there was anything. The base draws
  // the drag's frame.
  virtual bool SettleMergedMoves();

  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  static QString StartCaption();
  void StartGl();   // context checks and messages, InitializeView, caption
  bool EnsureGl();  // StartGl now for a window not yet shown
  void ReleaseGl(); // the font lists, while the context is still there
  bool MakeCurrent();
  void ApplyProjection(float cameraR); // FrustumFor(aspect_, cameraR)
  void ShowStatus(const std::string &text);
  void DrawFrame(); // the frame template; paintGL runs it
  // Paints and shows a frame now when the window is on screen; false when it is not
  // (nothing can be shown), or when the toolkit will not paint it at once.
  bool PaintNow();
  // A drag frame: drawn at once for the first move of a batch, else owed.
  void DragFrame();
  void CloseMoveBatch();
  void MotionEnded(); // the full picture after a thinned one
  void PostMoveBatchEnd();

  std::uint32_t kolorTla_ = 0;
  float natezenie_ = 0.3f;
  float aspect_ = 1.0f; // client height / width, as the projection uses it
  bool hasContext_ = false;
  bool glStarted_ = false; // StartGl ran for the current context
  bool starting_ = false;  // inside EnsureGl's grab: its paint draws nothing
  bool fogWanted_ = false; // Mgla as set before there was a context
  QMetaObject::Connection contextGone_;
  bool ready_ = false;              // the GL set-up is done: frames may be drawn
  bool inPaint_ = false;            // inside paintGL: Qt has bound the framebuffer
  std::uint64_t framesPainted_ = 0; // frames paintGL drew: the template runs nowhere else
  bool fontBuilt_ = false;          // FontBase names a block of ours
  QSize fixedSize_;                 // a fixed size lifted while maximised
  SpinClock spinClock_{10'000'000};
  MotionDetail detail_;
  ReleaseSpeed releaseSpeed_; // the left drag's recent moves
  int drawThinning_ = 1;
  bool lastFrameThinned_ = false;
  bool dragging_ = false; // a drag has moved since its press
  bool spinClockStarted_ = false;
  bool moveBatchOpen_ = false;  // a move was handled and its batch is not over
  bool dragFrameOwed_ = false;  // moves of the batch changed the camera since
  int moveBatchIdleRounds_ = 0; // batch-end checks that found nothing owed
};

} // namespace psiview
