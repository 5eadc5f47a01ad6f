#include "glview/Vistor.h"

#include "glview/CameraFit.h"
#include "glview/FloatFormat.h"
#include "glview/Glnapisy.h"
#include "glview/LocaleNumbers.h"

#include <GL/glu.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <QWindow>
#include <chrono>
#include <cmath>

namespace psiview {

namespace {

constexpr float kRoomDepth = 24.9f;
constexpr float kRoomHalfSize = 3.0f;
constexpr float kStartCameraR = 10.0f; // any distance the fixed projection serves

// Rows packed tight (4-byte aligned), whatever the pixel store was.
void ReadPixels(int x0, int y0, int w, int h, GLenum format, GLenum type, void *out) {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(x0, y0, w, h, format, type, out);
  glPopClientAttrib();
}

void SimpleMessage(const char *text) {
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                  QString::fromUtf8(text), QMessageBox::Ok);
  box.exec();
}

QSurfaceFormat RequestedFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setDepthBufferSize(16);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

// The legacy calls need a context of at least 2.1 that is not a core profile.
bool FormatFits(const QSurfaceFormat &format) {
  if (format.renderableType() == QSurfaceFormat::OpenGLES)
    return false;
  const bool core =
      format.profile() == QSurfaceFormat::CoreProfile && format.version() >= qMakePair(3, 2);
  return format.version() >= qMakePair(2, 1) && !core;
}

// Colour values: lowest byte red, then green, then blue; the top byte is ignored.
void ColourComponents(std::uint32_t colour, float rgb[3]) {
  for (int i = 0; i < 3; ++i)
    rgb[i] = static_cast<float>((colour >> (8 * i)) & 0xFFu) / 255.0f;
}

QString GlString(GLenum name) {
  const GLubyte *text = glGetString(name);
  return text ? QString::fromLatin1(reinterpret_cast<const char *>(text)) : QString();
}

} // namespace

TVistor::TVistor(QWidget *owner) : QOpenGLWidget(owner) {
  RotationTimer = new QTimer(this);
  RotationTimer->setInterval(10);
  RotationTimer->setTimerType(Qt::PreciseTimer);
  connect(RotationTimer, &QTimer::timeout, this, &TVistor::RotationTimerTick);
  WheelSettle = new QTimer(this);
  WheelSettle->setSingleShot(true);
  WheelSettle->setInterval(200);
  connect(WheelSettle, &QTimer::timeout, this, &TVistor::MotionEnded);
  setFocusPolicy(Qt::StrongFocus);
  // The toolkit would merge queued motion into one move with the summed step, and
  // free rotation must start from the user's last single step: every move is
  // delivered, and the drag merges its frames itself (DragFrame).
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);

  setFormat(RequestedFormat());
  // No GL here: the context comes with the first show (initializeGL), when the
  // derived window is complete and its hooks are the ones that run.
  setWindowTitle(StartCaption());
}

TVistor::~TVistor() {
  RotationTimer->stop();
  // The context outlives this part of the object: free the lists now, and let its
  // end no longer reach a half-destroyed window.
  disconnect(contextGone_);
  ReleaseGl();
}

QString TVistor::StartCaption() {
  return QStringLiteral("Vistor, OpenGL ");
}

void TVistor::initializeGL() {
  StartGl();
}

void TVistor::StartGl() {
  if (glStarted_)
    return;
  glStarted_ = true;
  QOpenGLContext *gl = context();
  const bool valid = gl && gl->isValid();
  if (!valid || !FormatFits(gl->format()))
    SimpleMessage("Nie udało się ustalić formatu pikseli");
  if (!valid) {
    SimpleMessage("Nie udało się pobrać uchwytu kontekstu grafiki");
  } else {
    makeCurrent();
    hasContext_ = QOpenGLContext::currentContext() == gl;
    if (!hasContext_)
      SimpleMessage("Inicjacja grafiki OpenGL nie powiodła się");
    // Once per context: StartGl runs again only after ReleaseGl.
    contextGone_ = connect(gl, &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseGl(); });
  }
  InitializeView();
  if (hasContext_ && fogWanted_)
    glEnable(GL_FOG);
  // A caption a derived window set meanwhile (its status) stays.
  if (windowTitle() == StartCaption())
    setWindowTitle(StartCaption() + (hasContext_ ? GlString(GL_VERSION) : QString()));
  ready_ = true;
}

bool TVistor::EnsureGl() {
  if (!glStarted_ && !starting_) {
    // A hidden window (a batch picture) gets its context by a grab; initializeGL then
    // does the set-up, or, when no context can be made, StartGl says so.
    starting_ = true;
    winId();
    grabFramebuffer();
    starting_ = false;
    StartGl();
  }
  return hasContext_;
}

void TVistor::ReleaseGl() {
  if (hasContext_ && fontBuilt_) {
    makeCurrent();
    DeleteFontLists(FontBase);
    doneCurrent();
  }
  fontBuilt_ = false;
  // A new context (the window re-created) is set up anew by the next initializeGL.
  hasContext_ = false;
  ready_ = false;
  glStarted_ = false;
}

bool TVistor::MakeCurrent() {
  if (!hasContext_)
    return false;
  // Qt's composition makes its own context current, so ours is made current again
  // before GL work outside paintGL.
  if (!inPaint_)
    makeCurrent();
  return true;
}

void TVistor::InitializeView() {
  if (!MakeCurrent())
    return;
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(std::lround(width() * ratio));
  const int h = static_cast<int>(std::lround(height() * ratio));
  glViewport(0, 0, w, h);
  // An empty client area (minimised) has no aspect; a square one stands in until the
  // next size change rebuilds the projection.
  aspect_ = (w > 0 && h > 0) ? static_cast<float>(static_cast<long double>(h) / w) : 1.0f;
  ApplyProjection(Camera.CameraR);
  glEnable(GL_DEPTH_TEST);
  SetupLighting();
  if (fontBuilt_)
    DeleteFontLists(FontBase);
  FontBase = CreateFontLists(this, "Courier New", true, false);
  fontBuilt_ = FontBase != 0;
}

void TVistor::ApplyProjection(float cameraR) {
  const ViewFrustum f = FrustumFor(aspect_, cameraR);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-f.Right, f.Right, -f.Top, f.Top, f.Near, f.Far);
  glMatrixMode(GL_MODELVIEW);
}

void TVistor::SetupLighting() {
  if (!MakeCurrent())
    return;
  glEnable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  const GLfloat ambient[4] = {natezenie_, natezenie_, natezenie_, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  SetupLights();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const GLfloat fogColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glFogfv(GL_FOG_COLOR, fogColour);
  glFogf(GL_FOG_START, 0.0f);
  glFogf(GL_FOG_END, 100.0f);
  glFogi(GL_FOG_MODE, GL_LINEAR);
}

void TVistor::RenderFrame() {
  if (!ready_ || !hasContext_ || inPaint_)
    return; // no picture, or the frame under way shows the change
  if (!PaintNow())
    update(); // drawn when the window can show it
}

bool TVistor::PaintNow() {
  const QWindow *shown = window()->windowHandle();
  if (!isVisible() || shown == nullptr || !shown->isExposed())
    return false;
  const std::uint64_t before = framesPainted_;
  repaint();
  if (framesPainted_ == before) {
    // Qt turns a repaint that comes within a display refresh of its last composition
    // into a later update; the window's update request, sent now, paints and shows
    // the frame at once. The request the repaint posted would compose it once more.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window(), &request);
    QCoreApplication::removePostedEvents(window(), QEvent::UpdateRequest);
  }
  return framesPainted_ != before;
}

void TVistor::DrawFrame() {
  const std::int64_t start = NowNs();
  drawThinning_ = UproszczenieWRuchu && Moving() ? detail_.Thinning() : 1;
  // The room and the overlay sit at fixed eye depths: the start projection's planes.
  ApplyProjection(kStartCameraR);
  float rgb[3];
  ColourComponents(kolorTla_, rgb);
  glClearColor(rgb[0], rgb[1], rgb[2], 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Every frame starts from GL's initial normal: the last frame's surface leaves its
  // last normal current, which would light the room and the colour bar differently
  // from the first frame (and from every batch picture).
  glNormal3f(0.0f, 0.0f, 1.0f);
  if (NieruchomyPokoj) {
    ColourComponents(NieruchomyPokoj_Kolor, rgb);
    glColor4f(rgb[0], rgb[1], rgb[2], 1.0f);
    DrawRoom(kRoomDepth, kRoomHalfSize);
  }
  DrawOverlay();
  // The scene's depth planes follow a camera far from or very near the plot.
  ApplyProjection(Camera.CameraR);
  gluLookAt(0.0, 0.0, Camera.CameraR, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
  glTranslatef(Camera.CameraX + Camera.DragX, Camera.CameraY + Camera.DragY, 0.0f);
  if (Camera.Turntable) {
    glRotatef(Camera.CameraTheta + Camera.DragTheta, 1.0f, 0.0f, 0.0f);
    glRotatef(Camera.CameraPhi + Camera.DragPhi, 0.0f, 0.0f, 1.0f);
  } else {
    glRotatef(Camera.CameraPhi + Camera.DragPhi, 0.0f, 1.0f, 0.0f);
    glRotatef(Camera.CameraTheta + Camera.DragTheta, 1.0f, 0.0f, 0.0f);
  }
  glTranslatef(-Camera.PivotX, -Camera.PivotY, -Camera.PivotZ);
  if (Teksturowanie)
    glEnable(GL_TEXTURE_2D);
  DrawScene();
  glDisable(GL_TEXTURE_2D);
  glFlush();
  if (UproszczenieWRuchu) {
    glFinish(); // the frame's whole cost, rasterising included, sets the thinning
    detail_.FrameTook(static_cast<double>(NowNs() - start) * 1e-6, drawThinning_);
  }
  lastFrameThinned_ = drawThinning_ > 1;
}

void TVistor::DrawFrameNow() {
  if (ready_ && MakeCurrent())
    DrawFrame();
}

QImage TVistor::GrabFrame() {
  if (!EnsureGl() || !ready_)
    return QImage();
  const std::uint64_t before = framesPainted_;
  RenderFrame();
  if (framesPainted_ == before)
    grabFramebuffer(); // not on screen: Qt runs paintGL for the picture alone
  MakeCurrent();
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(std::lround(width() * ratio));
  const int h = static_cast<int>(std::lround(height() * ratio));
  if (w <= 0 || h <= 0)
    return QImage();
  QImage image(w, h, QImage::Format_RGBX8888);
  ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  return image.mirrored(); // GL rows run bottom-up
}

std::vector<float> TVistor::ReadDepth(int x0, int y0, int width, int height) {
  if (!hasContext_ || width <= 0 || height <= 0)
    return {};
  makeCurrent();
  std::vector<float> depth(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  ReadPixels(x0, y0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  return depth;
}

void TVistor::DrawRoom(float depth, float halfSize) {
  const float d = depth, s = halfSize;
  glBegin(GL_QUADS);
  glNormal3f(0.0f, 0.0f, 1.0f); // back wall
  glVertex3f(-s, -s, -d);
  glVertex3f(-s, s, -d);
  glVertex3f(s, s, -d);
  glVertex3f(s, -s, -d);
  glNormal3f(1.0f, 0.0f, 0.0f); // left wall
  glVertex3f(-s, -s, -d);
  glVertex3f(-s, s, -d);
  glVertex3f(-s, s, 0.0f);
  glVertex3f(-s, -s, 0.0f);
  glNormal3f(-1.0f, 0.0f, 0.0f); // right wall
  glVertex3f(s, -s, -d);
  glVertex3f(s, s, -d);
  glVertex3f(s, s, 0.0f);
  glVertex3f(s, -s, 0.0f);
  glNormal3f(0.0f, -1.0f, 0.0f); // top
  glVertex3f(-s, s, -d);
  glVertex3f(s, s, -d);
  glVertex3f(s, s, 0.0f);
  glVertex3f(-s, s, 0.0f);
  glNormal3f(0.0f, 1.0f, 0.0f); // bottom
  glVertex3f(-s, -s, -d);
  glVertex3f(s, -s, -d);
  glVertex3f(s, -s, 0.0f);
  glVertex3f(-s, -s, 0.0f);
  glEnd();
}

void TVistor::SetKolorTla(std::uint32_t colour) {
  kolorTla_ = colour;
  RenderFrame();
}

void TVistor::SetNatezenieSwiatlaOtoczenia(float value) {
  natezenie_ = !(value >= 0.0f) ? 0.0f : (value > 1.0f ? 1.0f : value);
  if (StatusInCaption)
    ShowStatus(AmbientStatusText(natezenie_));
  SetupLighting();
  RenderFrame();
}

bool TVistor::Mgla() const {
  if (!const_cast<TVistor *>(this)->MakeCurrent())
    return fogWanted_;
  return glIsEnabled(GL_FOG) == GL_TRUE;
}

void TVistor::SetMgla(bool on) {
  fogWanted_ = on; // for a context still to come
  if (MakeCurrent()) {
    if (on)
      glEnable(GL_FOG);
    else
      glDisable(GL_FOG);
  }
  RenderFrame();
}

void TVistor::ShowAbout() {
  const QString glVersion = MakeCurrent() ? GlString(GL_VERSION) : QString();
  const GLubyte *glu = gluGetString(GLU_VERSION);
  const QString text = "Vistor 1.1\n\nOpenGL, wersja " + glVersion + "\nGLU, wersja " +
                       QString::fromLatin1(glu ? reinterpret_cast<const char *>(glu) : "");
  QMessageBox box(QMessageBox::Information, "TVistor", text, QMessageBox::Ok, this);
  box.exec();
}

void TVistor::ShowStatus(const std::string &text) {
  setWindowTitle(QString::fromStdString(text));
}

void TVistor::ShowCameraStatus() {
  ShowStatus(CameraStatusText(Camera, LocaleDecimalSeparator()));
}

std::int64_t TVistor::NowNs() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void TVistor::StartFreeRotation() {
  spinClock_.Start(NowNs());
  spinClockStarted_ = true;
  RotationTimer->start();
}

void TVistor::RotationTimerTick() {
  const int interval = RotationTimer->interval();
  if (!spinClockStarted_) { // started on the timer directly: this tick is the first period
    spinClock_.Start(NowNs() - std::int64_t{interval} * 1'000'000);
    spinClockStarted_ = true;
  }
  // The spin turns and slows by the whole periods that passed, so it stops after
  // the same wall time whether a frame takes 5 ms or 500 ms.
  const std::int64_t periods = spinClock_.Periods(NowNs());
  if (periods == 0)
    return;
  const float damping = SwobodneObrotyWygaszanie;
  const bool ended = CameraSpinPeriods(Camera, damping, interval, periods);
  if (ended) {
    RotationTimer->stop();
    spinClockStarted_ = false;
  }
  RenderFrame();
  if (!(damping > 0.0f))
    return; // undamped: turns on until the next press
  if (StatusInCaption)
    ShowStatus(SpeedStatusText(Camera, LocaleDecimalSeparator()));
}

void TVistor::ToggleMaximized() {
  Maximized = !Maximized;
  if (Maximized) {
    // A fixed-size window cannot grow: lift the limits while maximised.
    if (minimumSize() == maximumSize()) {
      fixedSize_ = minimumSize();
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    showMaximized();
  } else {
    showNormal();
    if (fixedSize_.isValid()) {
      setFixedSize(fixedSize_);
      fixedSize_ = QSize();
    }
  }
  InitializeView();
}

void TVistor::resizeGL(int, int) {
  if (!ready_)
    return;
  InitializeView();
}

void TVistor::paintGL() {
  if (!ready_ || !hasContext_ || starting_)
    return;
  ++framesPainted_;
  inPaint_ = true;
  DrawFrame();
  inPaint_ = false;
}

void TVistor::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    ToggleMaximized();
    break;
  case Qt::Key_Escape:
    close();
    break;
  case Qt::Key_F1:
    ShowAbout();
    break;
  default:
    QOpenGLWidget::keyPressEvent(event);
  }
}

void TVistor::changeEvent(QEvent *event) {
  QOpenGLWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange)
    Maximized = (windowState() & Qt::WindowMaximized) != 0;
}

namespace {
std::int32_t PixelX(const QPointF &p) {
  return static_cast<std::int32_t>(std::floor(p.x()));
}
std::int32_t PixelY(const QPointF &p) {
  return static_cast<std::int32_t>(std::floor(p.y()));
}
// When the event happened (the window system's milliseconds), in nanoseconds.
std::int64_t EventNs(const QInputEvent &event) {
  return static_cast<std::int64_t>(event.timestamp()) * 1'000'000;
}
} // namespace

void TVistor::mousePressEvent(QMouseEvent *event) {
  if (!ObslugaMyszy)
    return;
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
    return;
  CameraPress(Camera, PixelX(event->position()), PixelY(event->position()));
  releaseSpeed_.Press(EventNs(*event), PixelX(event->position()), PixelY(event->position()));
  RotationTimer->stop();
  spinClockStarted_ = false;
}

void TVistor::mouseDoubleClickEvent(QMouseEvent *) {
  // The second press of a double-click is not a press (the base would forward it
  // to mousePressEvent).
}

void TVistor::mouseReleaseEvent(QMouseEvent *event) {
  if (!ObslugaMyszy)
    return;
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
    return;
  if (event->button() == Qt::LeftButton) {
    // The spin takes the motion of the drag's last moments by the events' own times
    // (a slow frame delays their handling, not the user's hand): a pointer held
    // still before the release leaves the plot still. A last step of zero starts
    // no spin either.
    if (Camera.SpeedPhi != 0.0f || Camera.SpeedTheta != 0.0f) {
      const ReleaseSpeed::Speed speed = releaseSpeed_.At(EventNs(*event));
      Camera.SpeedPhi = speed.Phi;
      Camera.SpeedTheta = speed.Theta;
    }
    if (CameraLeftRelease(Camera, SwobodneObroty))
      StartFreeRotation();
  } else {
    CameraRightRelease(Camera);
  }
  dragging_ = false;
  // The committed camera shows what the drag showed: a frame is drawn only for moves
  // not shown yet, or for the full picture after a thinned one (a spin draws its own).
  const bool owed = std::exchange(dragFrameOwed_, false);
  if ((owed || lastFrameThinned_) && !Moving())
    RenderFrame();
}

void TVistor::mouseMoveEvent(QMouseEvent *event) {
  // Only Shift and Ctrl stand in the way of a drag (Alt or Meta held does not).
  if (!ObslugaMyszy || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
    return;
  // Qt grabs the mouse during a drag, so a pointer left of or above the window
  // arrives with negative coordinates and the drag goes on smoothly.
  const std::int32_t x = PixelX(event->position()), y = PixelY(event->position());
  if (event->buttons() == Qt::LeftButton) {
    CameraRotateStep(Camera, x, y);
    releaseSpeed_.Move(EventNs(*event), x, y);
  } else if (event->buttons() == Qt::RightButton)
    CameraShiftStep(Camera, x, y);
  else
    return;
  dragging_ = true;
  DragFrame();
}

void TVistor::DragFrame() {
  if (!FirstMoveOfBatch()) {
    dragFrameOwed_ = true;
    return;
  }
  if (StatusInCaption)
    ShowCameraStatus();
  RenderFrame();
}

bool TVistor::FirstMoveOfBatch() {
  if (moveBatchOpen_)
    return false;
  moveBatchOpen_ = true;
  PostMoveBatchEnd();
  return true;
}

void TVistor::PostMoveBatchEnd() {
  moveBatchIdleRounds_ = 0;
  // Posted now, handled after the input events already queued behind this one.
  QMetaObject::invokeMethod(this, &TVistor::CloseMoveBatch, Qt::QueuedConnection);
}

bool TVistor::SettleMergedMoves() {
  if (!dragFrameOwed_)
    return false;
  dragFrameOwed_ = false;
  if (StatusInCaption)
    ShowCameraStatus();
  RenderFrame(); // the latest of the merged moves
  return true;
}

void TVistor::CloseMoveBatch() {
  if (SettleMergedMoves()) {
    PostMoveBatchEnd(); // moves that queue during this frame form the next batch
    return;
  }
  // The event loop may hand over posted events before the input that queued during
  // the frame: the batch stays open for one more round before it closes.
  if (++moveBatchIdleRounds_ < 2) {
    QMetaObject::invokeMethod(this, &TVistor::CloseMoveBatch, Qt::QueuedConnection);
    return;
  }
  moveBatchOpen_ = false;
}

void TVistor::wheelEvent(QWheelEvent *event) {
  if (!ObslugaMyszy)
    return;
  if (!CameraZoomStep(Camera, event->angleDelta().y()))
    return;
  WheelSettle->start(); // the zoom counts as motion until its steps pause
  if (StatusInCaption)
    ShowCameraStatus();
  RenderFrame();
}

bool TVistor::Moving() const {
  return dragging_ || RotationTimer->isActive() || WheelSettle->isActive();
}

void TVistor::MotionEnded() {
  if (lastFrameThinned_ && !Moving())
    RenderFrame();
}

} // namespace psiview
