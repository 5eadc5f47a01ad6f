// Pictures for print, as batch mode and the window make them: the light theme's
// pixels (3-D plot, map, cut), and the light theme switched from the menu and back.
#include "WindowTestMain.h"
#include "app/Unit1.h"
#include "tests/support/GlRequirement.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>
#include <cmath>

using namespace psiview;

namespace {

const QString kProgram = QStringLiteral(PSIVIEW_BINARY_DIR "/app/psiview");
const QString kExample = QStringLiteral(PSIVIEW_SOURCE_DIR "/examples/oscillator-header.dat");

int Psiview(const QStringList &args) {
  QProcess process;
  process.start(kProgram, args);
  if (!process.waitForFinished(60000))
    return -1;
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

// Pixels whose grey level is at most `dark` (or at least `light`).
int CountDark(const QImage &image, int dark) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += qGray(image.pixel(x, y)) <= dark;
  return n;
}
int CountLight(const QImage &image, int light) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += qGray(image.pixel(x, y)) >= light;
  return n;
}

} // namespace

class PicturesTest : public QObject {
  Q_OBJECT
private slots:
  void lightThemeIsWhiteWithABlackFrameAndBlackTexts_data();
  void lightThemeIsWhiteWithABlackFrameAndBlackTexts();
  void lightThemeFromTheMenuAndBack();
  void fontScaleEnlargesTheTexts();
  void svgHoldsTheLabelsAsText_data();
  void svgHoldsTheLabelsAsText();
  void pdfLooksLikeThePng_data();
  void pdfLooksLikeThePng();
};

// The 3-D plot, the map and the cut: in the light theme white with black lines and
// texts. The 3-D plot and the map are dark by default, their white lines black in
// the light one; the cut is white by default and stays as it is.
void PicturesTest::lightThemeIsWhiteWithABlackFrameAndBlackTexts_data() {
  QTest::addColumn<QStringList>("view");
  QTest::addColumn<bool>("darkByDefault");
  QTest::addColumn<QRect>("title");            // where the title's glyphs are
  QTest::addColumn<double>("backgroundShare"); // of the picture, at least
  // Points, so the frame box and the background show between them.
  QTest::newRow("3-D points") << QStringList{"--palette", "viridis", "--plot", "0", kExample}
                              << true << QRect(0, 0, 200, 20) << 0.5;
  QTest::newRow("map") << QStringList{"--map", "--palette", "viridis", "--contours", "8", kExample}
                       << true << QRect(236, 0, 200, 22) << 0.25;
  QTest::newRow("cut") << QStringList{"--cut-x", "1", kExample} << false << QRect(60, 0, 140, 24)
                       << 0.5;
}

void PicturesTest::lightThemeIsWhiteWithABlackFrameAndBlackTexts() {
  QFETCH(QStringList, view);
  QFETCH(bool, darkByDefault);
  QFETCH(QRect, title);
  QFETCH(double, backgroundShare);
  QTemporaryDir dir;
  const QString dark = dir.filePath("dark.png"), light = dir.filePath("light.png");
  QCOMPARE(Psiview(QStringList{"--snapshot", dark} + view), 0);
  QCOMPARE(Psiview(QStringList{"--snapshot", light, "--light"} + view), 0);
  const QImage d(dark), l(light);
  QVERIFY(!d.isNull() && !l.isNull());
  const int area = l.width() * l.height();
  const int background = static_cast<int>(area * backgroundShare);
  // The background: the corners and much of the picture.
  const QColor defaultBackground = darkByDefault ? QColor(0, 0, 0) : QColor(255, 255, 255);
  for (const QPoint corner : {QPoint(2, l.height() - 3), QPoint(l.width() - 3, 2)}) {
    QCOMPARE(QColor(l.pixel(corner)), QColor(255, 255, 255));
    QCOMPARE(QColor(d.pixel(corner)), defaultBackground);
  }
  QVERIFY(CountLight(l, 250) > background);
  // Frame, axes and texts: black.
  const int blackInLight = CountDark(l, 40);
  QVERIFY2(blackInLight > 1000, qPrintable(QString::number(blackInLight)));
  // The title: black glyphs on white.
  const QImage glyphs = l.copy(title);
  QVERIFY2(CountDark(glyphs, 40) > 50, qPrintable(QString::number(CountDark(glyphs, 40))));
  QVERIFY(CountLight(glyphs, 250) > title.width() * title.height() / 2);
  if (!darkByDefault) {
    QCOMPARE(d, l); // the default look already is the light one
    return;
  }
  QVERIFY(CountDark(d, 5) > background);
  const int whiteInDark = CountLight(d, 215);
  QVERIFY2(whiteInDark > 1000, qPrintable(QString::number(whiteInDark)));
  int swapped = 0; // white in the dark picture, black in the light one
  for (int y = 0; y < l.height(); ++y)
    for (int x = 0; x < l.width(); ++x)
      swapped += qGray(d.pixel(x, y)) >= 215 && qGray(l.pixel(x, y)) <= 40;
  QVERIFY2(swapped > 1000, qPrintable(QString::number(swapped)));
}

void PicturesTest::lightThemeFromTheMenuAndBack() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  if (!form.HasContext())
    PSIVIEW_QTEST_NO_GL("no OpenGL context on this display");
  form.LoadDataFile(kExample);
  form.SetKolorTla(0x203040);
  form.SetMgla(true);
  form.NieruchomyPokoj = true;
  QVERIFY(!form.JasneTlo1->isChecked());
  form.JasneTlo1->trigger();
  QVERIFY(form.JasneTlo1->isChecked());
  QVERIFY(form.State.LightTheme);
  QCOMPARE(form.KolorTla(), std::uint32_t{0xFFFFFF});
  QVERIFY(!form.Mgla());
  QVERIFY(!form.NieruchomyPokoj);
  const QImage shown = form.GrabFrame();
  QCOMPARE(QColor(shown.pixel(shown.width() - 3, 2)), QColor(255, 255, 255));
  form.JasneTlo1->trigger();
  QVERIFY(!form.JasneTlo1->isChecked());
  QCOMPARE(form.KolorTla(), std::uint32_t{0x203040});
  QVERIFY(form.Mgla());
  QVERIFY(form.NieruchomyPokoj);
}

// Twice the size: the title's glyphs cover about four times the pixels, the bar's
// labels reach further left.
void PicturesTest::fontScaleEnlargesTheTexts() {
  QTemporaryDir dir;
  const QString normal = dir.filePath("n.png"), large = dir.filePath("l.png");
  const QStringList view = {"--light", "--palette", "grey", "--plot", "0", kExample};
  QCOMPARE(Psiview(QStringList{"--snapshot", normal} + view), 0);
  QCOMPARE(Psiview(QStringList{"--snapshot", large, "--font-scale", "2"} + view), 0);
  const QImage n(normal), l(large);
  const int inNormal = CountDark(n.copy(0, 0, n.width(), 40), 40);
  const int inLarge = CountDark(l.copy(0, 0, l.width(), 40), 40);
  QVERIFY2(inLarge > 2 * inNormal, qPrintable(QString("%1 %2").arg(inNormal).arg(inLarge)));
  // The bar's labels: dark pixels in the band under the bar's left end.
  const auto leftmostDark = [](const QImage &image) {
    for (int x = 0; x < image.width(); ++x)
      for (int y = image.height() - 40; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) <= 40 && x > image.width() / 2)
          return x;
    return image.width();
  };
  QVERIFY(leftmostDark(l) < leftmostDark(n));
}

namespace {

// A grid of 201 x 201 points (more than a vector picture takes as polygons), shaped as
// a solver writes it: a header, x fastest, a blank line after each row.
QString WriteLargeGrid(const QTemporaryDir &dir) {
  QString path = dir.filePath("large.dat");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  QTextStream out(&file);
  out << "#! psi after 100 steps\n";
  for (int j = 0; j <= 200; ++j) {
    for (int i = 0; i <= 200; ++i) {
      const double x = -4 + 0.04 * i, y = -4 + 0.04 * j;
      out << x << " " << y << " " << std::exp(-(x * x + y * y) / 2) * std::cos(2 * x) << "\n";
    }
    out << "\n";
  }
  return path;
}

// An outside tool (xmllint, pdftoppm), run without the sanitizer build's preloaded
// run-time, so that its own leaks at exit are not taken for a failure.
QString Run(const QString &program, const QStringList &args) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("LD_PRELOAD");
  process.setProcessEnvironment(environment);
  process.start(program, args);
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    return "failed: " + QString::fromUtf8(process.readAllStandardError());
  return {};
}

} // namespace

void PicturesTest::svgHoldsTheLabelsAsText_data() {
  QTest::addColumn<bool>("large");
  QTest::newRow("polygons") << false;
  QTest::newRow("image of the plot") << true;
}

// The picture parses as XML and every label is a text element: the axes' numbers, the
// letters, the bar's labels and the title.
void PicturesTest::svgHoldsTheLabelsAsText() {
  QFETCH(bool, large);
  QTemporaryDir dir;
  const QString data = large ? WriteLargeGrid(dir) : kExample;
  const QString svg = dir.filePath("p.svg");
  QCOMPARE(Psiview({"--snapshot", svg, "--light", "--palette", "viridis", "--plot", "2", data}), 0);
  QCOMPARE(Run("xmllint", {"--noout", svg}), QString());
  QFile file(svg);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QStringList texts;
  QXmlStreamReader xml(&file);
  int images = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) {
      if (xml.name() == QLatin1String("text"))
        texts << xml.readElementText();
      images += xml.name() == QLatin1String("image");
    }
  }
  QVERIFY(!xml.hasError());
  QCOMPARE(images, large ? 1 : 0);
  const QStringList expected =
      large ? QStringList{"x", "y", "Psi", "-4", "4", "large.dat: Psi"}
            : QStringList{"x",         "y",        "Psi",
                          "0.3",       "-4",       "3.92e-01",
                          "-3.92e-01", "0.00e+00", "oscillator-header.dat: Psi"};
  for (const QString &label : expected)
    QVERIFY2(texts.contains(label), qPrintable(label + " not in " + texts.join('|')));
  QVERIFY(file.size() < (large ? 2'000'000 : 20'000'000));
}

void PicturesTest::pdfLooksLikeThePng_data() {
  svgHoldsTheLabelsAsText_data();
}

// The PDF page at 72 dpi has the PNG's size and nearly its pixels: the fonts differ
// a little, nothing else.
void PicturesTest::pdfLooksLikeThePng() {
  QFETCH(bool, large);
  QTemporaryDir dir;
  const QString data = large ? WriteLargeGrid(dir) : kExample;
  const QStringList view = {"--palette", "rdbu", "--plot", "2", data};
  const QString pdf = dir.filePath("p.pdf"), png = dir.filePath("p.png");
  Psiview(QStringList{"--snapshot", pdf} + view);
  Psiview(QStringList{"--snapshot", png} + view);
  QCOMPARE(Run("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("page")}),
           QString());
  const QImage page(dir.filePath("page.png")), picture(png);
  QVERIFY(!page.isNull() && !picture.isNull());
  QCOMPARE(page.size(), picture.size());
  double difference = 0;
  int farOff = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb a = page.pixel(x, y), b = picture.pixel(x, y);
      const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b));
      difference += d / 3.0;
      farOff += d > 3 * 64;
    }
  const double mean = difference / (page.width() * page.height());
  QVERIFY2(mean < 8.0, qPrintable(QString::number(mean)));
  QVERIFY2(farOff < page.width() * page.height() / 50, qPrintable(QString::number(farOff)));
}

int main(int argc, char **argv) {
  return RunWindowTests<PicturesTest>(argc, argv);
}
#include "Pictures_guitest.moc"
