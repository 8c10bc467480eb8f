// Reads a recorded video back with libavformat and says what it holds: the streams, the codec, the
// frame size and rate, and every packet with its key-frame flag. Test utility.
#pragma once

#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

struct AviProbe {
    bool opened = false;
    std::string format;
    int streams = 0;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0, height = 0;
    AVRational rate{0, 1};  // the stream's frame rate
    int frames = 0;         // video packets read
    int keyFrames = 0;
    std::vector<int64_t> pts;  // of every packet, in the stream's time base

    static AviProbe Of(const std::string& path) {
        AviProbe p;
        AVFormatContext* ctx = nullptr;
        if (avformat_open_input(&ctx, path.c_str(), nullptr, nullptr) < 0) return p;
        if (avformat_find_stream_info(ctx, nullptr) < 0) {
            avformat_close_input(&ctx);
            return p;
        }
        p.opened = true;
        p.format = ctx->iformat->name;
        p.streams = static_cast<int>(ctx->nb_streams);
        if (p.streams > 0) {
            const AVStream* s = ctx->streams[0];
            p.codec = s->codecpar->codec_id;
            p.width = s->codecpar->width;
            p.height = s->codecpar->height;
            p.rate = s->avg_frame_rate.num ? s->avg_frame_rate : s->r_frame_rate;
        }
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(ctx, packet) >= 0) {
            if (packet->stream_index == 0) {
                ++p.frames;
                if (packet->flags & AV_PKT_FLAG_KEY) ++p.keyFrames;
                p.pts.push_back(packet->pts);
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        avformat_close_input(&ctx);
        return p;
    }

    // The first frame decoded, as 8-bit RGB (empty when it cannot be decoded).
    static std::vector<uint8_t> FirstFrameRgb555(const std::string& path, int& linesize) {
        std::vector<uint8_t> out;
        AVFormatContext* ctx = nullptr;
        if (avformat_open_input(&ctx, path.c_str(), nullptr, nullptr) < 0) return out;
        avformat_find_stream_info(ctx, nullptr);
        const AVCodec* dec = avcodec_find_decoder(ctx->streams[0]->codecpar->codec_id);
        AVCodecContext* c = avcodec_alloc_context3(dec);
        avcodec_parameters_to_context(c, ctx->streams[0]->codecpar);
        avcodec_open2(c, dec, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        while (out.empty() && av_read_frame(ctx, packet) >= 0) {
            if (avcodec_send_packet(c, packet) >= 0 && avcodec_receive_frame(c, frame) >= 0 &&
                frame->format == AV_PIX_FMT_RGB555) {
                linesize = frame->linesize[0];
                out.assign(frame->data[0], frame->data[0] + static_cast<size_t>(frame->linesize[0]) * frame->height);
            }
            av_packet_unref(packet);
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&c);
        avformat_close_input(&ctx);
        return out;
    }
};
