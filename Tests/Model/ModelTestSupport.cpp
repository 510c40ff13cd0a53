/*
 * Walks two XML trees in step and stops at the first mismatch, so a failed golden test reports one
 * path rather than a dump of both documents. ExpectGolden feeds that walk with the stored file as
 * expected and the serializer's document as actual, or rewrites the file when asked to.
 */
#include "ModelTestSupport.h"

#include <QFile>

QString FirstDifference(const QDomElement& expected, const QDomElement& actual, const QString& path) {
  const QString here = path.isEmpty() ? expected.tagName() : path;
  if (expected.tagName() != actual.tagName()) return here + QStringLiteral(": element ") + actual.tagName();
  const QDomNamedNodeMap ea = expected.attributes(), aa = actual.attributes();
  if (ea.count() != aa.count()) return here + QStringLiteral(": attribute count");
  for (int i = 0; i < ea.count(); ++i) {
    const QString name = ea.item(i).nodeName();
    // A missing attribute reads as an empty string, hence the separate presence test; with equal
    // counts, finding each expected name also rules out extra ones.
    if (!actual.hasAttribute(name) || actual.attribute(name) != expected.attribute(name))
      return here +
             QStringLiteral(": @%1 expected '%2' got '%3'").arg(name, expected.attribute(name), actual.attribute(name));
  }
  QDomElement ec = expected.firstChildElement(), ac = actual.firstChildElement();
  // Only leaves are compared by text, because text() of a parent includes its descendants' text
  // and would report the difference too high up.
  if (ec.isNull() && ac.isNull() && expected.text() != actual.text())
    return here + QStringLiteral(": text expected '%1' got '%2'").arg(expected.text(), actual.text());
  int index = 0;
  for (; !ec.isNull() && !ac.isNull(); ec = ec.nextSiblingElement(), ac = ac.nextSiblingElement(), ++index) {
    // Children pair by position whatever their tag, counted from 0: GivenNames[7] is the eighth
    // child element. An element inserted midway therefore usually shows as a tag mismatch there,
    // not as extra.
    const QString d = FirstDifference(ec, ac, here + QStringLiteral("/%1[%2]").arg(ec.tagName()).arg(index));
    if (!d.isEmpty()) return d;
  }
  if (!ec.isNull()) return here + QStringLiteral(": missing ") + ec.tagName();
  if (!ac.isNull()) return here + QStringLiteral(": extra ") + ac.tagName();
  return {};
}

void ExpectGolden(TXMLSerializer& serializer, const QString& name) {
  const QString path = TestDataPath(QStringLiteral("Model/%1.xml").arg(name));
  // Being set is enough, even to an empty value.
  if (qEnvironmentVariableIsSet("QIVO_UPDATE_GOLDEN")) {
    serializer.XMLSettings().WellFormated = true;
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(serializer.DocumentBytes());
    serializer.XMLSettings().WellFormated = false;
    // The skip returns from this function only; the calling test runs on.
    GTEST_SKIP() << "golden written: " << path.toStdString();
  }
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
  QDomDocument golden;
  ASSERT_TRUE(golden.setContent(in.readAll())) << path.toStdString();
  const QString difference =
      FirstDifference(golden.documentElement(), serializer.GetXMLDocument().ToDomDocument().documentElement());
  EXPECT_TRUE(difference.isEmpty()) << name.toStdString() << ": " << difference.toStdString();
}
